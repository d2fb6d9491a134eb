// Publishing an invitation ("interface=Invite&api=ReleaseInvite"): the parameters come from the
// parameter source unchanged. Any answer counts; a refusal's "msg" shows in an "OK" alert.
//
// inviteID() is the id the answer of the latest call gave. It is forgotten when a call starts,
// so an answer without "data"."inviteID" leaves it empty instead of naming the invitation
// published before. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLReleaseInviteAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLReleaseInviteAPIManager> create() {
    return makeManager<TVLReleaseInviteAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=ReleaseInvite"; }
  long long loadData() override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  // The published invitation's id ("%@" of the answer's value); empty when none came.
  const std::string& inviteID() const { return inviteID_; }

 private:
  std::string inviteID_;
};
