// The upload-token request: the application server issues a token for each image the client
// puts into the cloud store. No parameters; every parameter set and answer is accepted. Keeps
// the latest answer's "data" dictionary (an answer without one leaves it as it was); the token
// is data()["token"]. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLGetTokenAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLGetTokenAPIManager> create();

  TVLGetTokenAPIManager();
  ~TVLGetTokenAPIManager() override;

  std::string methodName() const override { return "interface=Qiniu&api=getToken"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // Prints the answer's "msg".
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // An empty object until an answer carried a "data" dictionary.
  const base::Value& data() const { return *data_; }
  // The token of the latest successful answer; "" when it carried none (a missing, empty or
  // null "token", or no "data" dictionary).
  std::string latestToken() const;

 private:
  std::unique_ptr<base::Value> data_;
};
