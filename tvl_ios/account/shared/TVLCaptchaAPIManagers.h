// The captcha road of registration and password recovery: ask for a text captcha, ask for a
// voice captcha, and have the server check a captcha with the phone number and password. The
// two captcha requests refuse a malformed phone number; the check refuses missing fields; all
// three show a refusal's "msg" in an "OK" alert, except that the two captcha requests keep
// "电话号码已经被注册" in failedMessage() for their screen to offer the login instead. Same threads
// as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

inline constexpr const char* kTVLPhoneAlreadyRegistered = "电话号码已经被注册";

// What the text and voice captcha requests share.
class TVLCaptchaRequestManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value& params) override;
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  // Shows the answer's "data"."msg" when there is one.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // "电话号码已经被注册" when the latest failed answer said so; "" otherwise. Every request
  // clears it, so an old refusal is never taken for the answer to a later one.
  const std::string& failedMessage() const { return failedMessage_; }
  void setFailedMessage(std::string message) { failedMessage_ = std::move(message); }
  long long loadData() override;

 private:
  std::string failedMessage_;
};

class TVLGetCaptchaApIManager : public TVLCaptchaRequestManager {
 public:
  static std::shared_ptr<TVLGetCaptchaApIManager> create() {
    return makeManager<TVLGetCaptchaApIManager>();
  }
  std::string methodName() const override { return "interface=UserManager&api=GetCaptcha"; }
};

class TVLGetVoiceCaptchaAPIManager : public TVLCaptchaRequestManager {
 public:
  static std::shared_ptr<TVLGetVoiceCaptchaAPIManager> create() {
    return makeManager<TVLGetVoiceCaptchaAPIManager>();
  }
  std::string methodName() const override { return "interface=msg&api=getUserCode"; }
};

class TVLCheckCaptchaAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLCheckCaptchaAPIManager> create() {
    return makeManager<TVLCheckCaptchaAPIManager>();
  }
  std::string methodName() const override { return "interface=UserManager&api=CheckCaptcha"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value& params) override;
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
