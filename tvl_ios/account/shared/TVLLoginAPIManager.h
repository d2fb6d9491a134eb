// The login request and the login-time report. The login checks the phone number and password
// before sending (window toasts) and keeps the answer's user record in userInfo(); the
// password goes in clear as the server expects, and the request layer masks it in what it
// prints. Both show a refusal's "msg" in an "OK" alert. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLLoginAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLLoginAPIManager> create() { return makeManager<TVLLoginAPIManager>(); }
  TVLLoginAPIManager();
  ~TVLLoginAPIManager() override;
  std::string methodName() const override { return "interface=UserManager&api=Login"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value& params) override;
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The user record of the last successful answer; an empty object before one.
  const base::Value& userInfo() const { return *userInfo_; }

 private:
  std::unique_ptr<base::Value> userInfo_;
};

class TVLLoginTimeManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLLoginTimeManager> create() {
    return makeManager<TVLLoginTimeManager>();
  }
  std::string methodName() const override { return "interface=play&api=LoginTime"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
