// "interface=Group&api=getMembersInfo": the details of people shown as tribe members or as
// blocked people, with the caller's "userID" and "membersID" (TVLJoinedGroupIDs). A success
// keeps the answer's "data" as membersInfoArr() when it is an array of member detail records,
// and an empty list when it is anything else, so a second tribe never shows the members of the
// first. A failure writes the answer's "msg" to the console; membersInfoArr() stays.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"

class TVLTribeMembersInfoManager : public TVLGroupEndpoint {
 public:
  static std::shared_ptr<TVLTribeMembersInfoManager> create() {
    return makeManager<TVLTribeMembersInfoManager>();
  }
  TVLTribeMembersInfoManager();
  ~TVLTribeMembersInfoManager() override;

  std::string methodName() const override { return "interface=Group&api=getMembersInfo"; }
  // An array; empty before any success.
  const base::Value& membersInfoArr() const { return *membersInfoArr_; }

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> membersInfoArr_;
};
