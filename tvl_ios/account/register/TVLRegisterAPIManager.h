// The registration request ("interface=UserManager&api=Register"): phone, password, avatar
// address, name, sex, birthday, industry ("job") and duties, all from step three's parameter
// source (the screen checks its fields first). Only an answer whose content is an object is a
// success; its "data" object is the new user's record, userInfo(). A success without a record
// leaves userInfo() empty rather than holding an earlier one. A refusal's "msg" is shown in an
// "OK" alert, so the user learns why the registration did not go through.
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLRegisterAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLRegisterAPIManager> create() {
    return makeManager<TVLRegisterAPIManager>();
  }
  TVLRegisterAPIManager();
  ~TVLRegisterAPIManager() override;

  std::string methodName() const override { return "interface=UserManager&api=Register"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The new user's record of the latest success; an empty object otherwise.
  const base::Value& userInfo() const { return *userInfo_; }

 private:
  std::unique_ptr<base::Value> userInfo_;
};
