// The two shapes most invitation endpoints take: a POST to the service that keeps nothing of
// its own and shows a failed answer's "msg" itself, either as a toast on the window (the
// answer must be a dictionary) or as an "OK" alert (any answer counts). A concrete endpoint
// derives from one and names its method; the base hooks still run (before the toast, after the
// alert), so the screen's interceptor hears every call. Same threads as RTAPIBaseManager.
#pragma once

#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLToastOnFailureAPIManager : public RTAPIBaseManager, public TVLDictionaryAnswerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  // The base hook, then the answer's "msg" (when it is text) as a toast on the window.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};

class TVLAlertOnFailureAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  // The answer's "msg", when it is text and not empty, in an "OK" alert; then the base hook.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
