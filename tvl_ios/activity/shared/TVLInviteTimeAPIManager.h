// The discover tab's filter options, "interface=Base&api=InviteTime": the time, type and kind
// menus ("activityTime", "activityType", "kind", each an array of {"value", "desc"}; the kind
// "2" is nearby). Sends no parameters of its own and is never cached. Keeps a copy of the
// answer's "data" when it is a dictionary, else the options it had. Nothing is shown on
// failure. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLInviteTimeAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLInviteTimeAPIManager> create() {
    return makeManager<TVLInviteTimeAPIManager>();
  }

  TVLInviteTimeAPIManager();
  ~TVLInviteTimeAPIManager() override;

  std::string methodName() const override { return "interface=Base&api=InviteTime"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}

  // The last dictionary "data"; an empty dictionary before any.
  const base::Value& filterDataSource() const { return *filterDataSource_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> filterDataSource_;
};
