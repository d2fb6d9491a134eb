// One activity, "interface=Event&api=ActivityDetail": the activity record with the invitations
// launched for it ("launchList"), the people who like it ("collectList"), "collectNum", the
// share address "url" and the reader's own open invitation "inviteID". Never cached; keeps the
// last successful "data" through failures; shows nothing on failure. The parameters come from
// the screen (TVLActivityDetailParams). Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLActivityDetailAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLActivityDetailAPIManager> create() {
    return makeManager<TVLActivityDetailAPIManager>();
  }

  TVLActivityDetailAPIManager();
  ~TVLActivityDetailAPIManager() override;

  std::string methodName() const override { return "interface=Event&api=ActivityDetail"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}

  // The last successful "data" (an empty dictionary before any, or when "data" was none).
  const base::Value& dataSource() const { return *dataSource_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};

// {"userID": the signed-in user's id ("" signed out), "activityID": `activityID`}.
base::Value TVLActivityDetailParams(const std::string& activityID);
