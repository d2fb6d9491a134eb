// The base of the endpoints whose failures the user hears of only through the caller: a POST to
// the application's service, never cached, every parameter set and answer accepted. A failure
// writes "ERROR:" with the whole answer to the console (AIFLogLineText: masked and cut), then,
// as each endpoint chooses, runs the base hook, so an interceptor hears of it as of any other
// failure, or stops there; either way the caller's failure callback says what the user sees.
// Same threads as RTAPIBaseManager.
#pragma once

#include <string>

#include "tvl_ios/network/request/AIFServiceIdentifiers.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

class TVLLoggedFailureEndpoint : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // What a failure runs after its line.
  enum class FailureHook {
    kBase,      // the base hook: an interceptor's failure hook runs
    kLineOnly,  // nothing more: an interceptor never hears of the failure
  };
  explicit TVLLoggedFailureEndpoint(FailureHook failureHook) : failureHook_(failureHook) {}

 private:
  const FailureHook failureHook_;
};
