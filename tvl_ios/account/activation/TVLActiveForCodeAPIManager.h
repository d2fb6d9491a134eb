// Activation by invitation code ("interface=UserManager&api=checkCode"): "userID" and
// "InvitationCode" (as typed) from the parameter source; every parameter set and answer is
// accepted. A "data" object is kept as userInfoDict(), the activated user's record; any other
// "data" keeps the previous one. A refusal's "msg" is a 1-second toast centred on the window.
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLActiveForCodeAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLActiveForCodeAPIManager> create() {
    return makeManager<TVLActiveForCodeAPIManager>();
  }
  TVLActiveForCodeAPIManager();
  ~TVLActiveForCodeAPIManager() override;

  std::string methodName() const override { return "interface=UserManager&api=checkCode"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The latest "data" object; null before the first.
  const base::Value& userInfoDict() const { return *userInfoDict_; }

 private:
  std::unique_ptr<base::Value> userInfoDict_;
};
