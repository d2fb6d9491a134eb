// The credit requests: the reward for an action (daily login "1", share "2"), keeping the amount
// awarded, and the deduction for a chat beyond the free ones. The screens that send them are
// their parameter sources. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLGetCreditAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLGetCreditAPIManager> create() {
    return makeManager<TVLGetCreditAPIManager>();
  }
  std::string methodName() const override { return "interface=Credit&api=getCredit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  // "data"."credit" when "data" is an object ("" when it is not a string); kept otherwise.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // The refusal's "msg" in an "OK" alert.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  const std::string& credit() const { return credit_; }

 private:
  std::string credit_;
};

// The same reward request keeping the amount as a number; nothing in the application sends it.
class TVLOpenGetCreditAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLOpenGetCreditAPIManager> create() {
    return makeManager<TVLOpenGetCreditAPIManager>();
  }
  std::string methodName() const override { return "interface=Credit&api=getCredit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  // The number in "data"."credit" when "data" is an object (0 when missing); kept otherwise.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // The refusal's "msg" in an "OK" alert.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  long long credit() const { return credit_; }

 private:
  long long credit_ = 0;
};

class TVLChatDeductionAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLChatDeductionAPIManager> create() {
    return makeManager<TVLChatDeductionAPIManager>();
  }
  std::string methodName() const override { return "interface=Credit&api=minusCredit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  // Any answer whose content is an object.
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override;
  void cleanData() override {}
  // The refusal's "msg" as a toast on the window.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
