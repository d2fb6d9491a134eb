// Saving the signed-in user's profile ("interface=User&api=UpdatePersoninfo"). The screen gives
// the whole profile as parameters; every parameter set and every answer is accepted, nothing is
// cached. A "data" object becomes dataSource() (its "credit" is the reward for completing the
// profile); a refusal's "msg", when there is one, shows in an "OK" alert before the screen
// hears of the failure. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLUpdatePersoninfoAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLUpdatePersoninfoAPIManager> create() {
    return makeManager<TVLUpdatePersoninfoAPIManager>();
  }
  TVLUpdatePersoninfoAPIManager();
  ~TVLUpdatePersoninfoAPIManager() override;

  std::string methodName() const override { return "interface=User&api=UpdatePersoninfo"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return false; }
  void cleanData() override {}
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

  // The latest "data" object; null before one.
  const base::Value& dataSource() const { return *dataSource_; }

 private:
  std::unique_ptr<base::Value> dataSource_;
};
