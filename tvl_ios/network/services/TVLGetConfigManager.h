// The server configuration request ("interface=UserManager&api=getConfig"). Whoever uses it is
// its parameter source; every parameter set and answer is accepted. Keeps the latest answer's
// "data" dictionary (an answer without one leaves it as it was). Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLGetConfigManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLGetConfigManager> create();

  TVLGetConfigManager();
  ~TVLGetConfigManager() override;

  // An empty object until an answer carried a "data" dictionary.
  const base::Value& data() const { return *data_; }

  std::string methodName() const override { return "interface=UserManager&api=getConfig"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // Prints the answer's "msg".
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> data_;
};
