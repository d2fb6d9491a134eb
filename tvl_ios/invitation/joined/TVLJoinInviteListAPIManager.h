// The invitations a user took part in, "interface=Invite&api=JoinInviteList", for the own page
// and for another user's: pages of 20 entries used as the server sends them ("data" is the
// list), never cached. Parameters "userID" (whose list) and "currentUserID" come from the
// screen; "pn" and "ps" are always this manager's, as text. loadData() keeps noMoreData() as it
// was; an answer without a list changes nothing. Every failure shows an "OK" alert with the
// answer's "msg" (empty text when there is none).
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLJoinInviteListAPIManager : public RTAPIPagedManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLJoinInviteListAPIManager> create() {
    return makeManager<TVLJoinInviteListAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=JoinInviteList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool loadDataClearsNoMoreData() const override { return false; }

  const base::Value& dataSurce() const { return rows(); }

  base::Value pageRows() override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  void applyNonArrayPage(const base::Value&) override {}
};
