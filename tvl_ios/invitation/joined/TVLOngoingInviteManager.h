// The invitation a user is launching now, "interface=Invite&api=ongoingInvite" with "userID"
// (the viewed user) from the screen, never cached. Every parameter set and answer is accepted;
// a success whose "data" is a dictionary keeps it in dataSource() (any other "data" leaves it as
// it was). A failure only writes "ERROR:<msg>" to the console.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLOngoingInviteManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLOngoingInviteManager> create() {
    return makeManager<TVLOngoingInviteManager>();
  }
  TVLOngoingInviteManager();
  ~TVLOngoingInviteManager() override;

  std::string methodName() const override { return "interface=Invite&api=ongoingInvite"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }

  // An empty object until an answer carried a "data" dictionary.
  const base::Value& dataSource() const { return *dataSource_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> dataSource_;
};
