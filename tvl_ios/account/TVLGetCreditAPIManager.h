// The credit award request ("interface=Credit&api=getCredit"): asks the server to award the
// credit of an action ("type" "1" the daily login, "2" a share) and keeps the amount awarded.
// The caller is parameter source and delegate. A refused request shows the server's "msg" in an
// "OK" alert. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/RTAPIBaseManager.h"

class TVLGetCreditAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLGetCreditAPIManager> create();

  // The last answer's "data"."credit" when it was text, "" when it was anything else; an answer
  // whose "data" is not a dictionary leaves it as it was.
  const std::string& credit() const { return credit_; }

  std::string methodName() const override { return "interface=Credit&api=getCredit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::string credit_;
};
