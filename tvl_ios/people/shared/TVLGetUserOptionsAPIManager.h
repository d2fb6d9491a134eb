// The user-options request ("interface=base&api=getUserOptions"): the lists the profile forms
// choose from, each option {"desc": the text shown, "value": the code sent back} - "job" (the
// industries of registration step three) and "salary". No parameters are checked and every
// answer is accepted; a "data" object becomes dataSurce(), a refusal is only printed. Same
// threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLGetUserOptionsAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLGetUserOptionsAPIManager> create() {
    return makeManager<TVLGetUserOptionsAPIManager>();
  }
  TVLGetUserOptionsAPIManager();
  ~TVLGetUserOptionsAPIManager() override;

  std::string methodName() const override { return "interface=base&api=getUserOptions"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The latest "data" object; an empty object before one.
  const base::Value& dataSurce() const { return *dataSurce_; }

 private:
  std::unique_ptr<base::Value> dataSurce_;
};
