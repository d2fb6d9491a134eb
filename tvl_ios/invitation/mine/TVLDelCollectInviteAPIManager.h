// Taking back the like of an invitation, "interface=Invite&api=DelCollectInvite", with the
// screen's "userID" and "inviteID"; any answer counts, nothing is kept, and a failed answer's
// non-empty "msg" shows in an "OK" alert. The invitation detail's heart uses the same request.
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/invitation/TVLMessageShowingAPIManagers.h"

class TVLDelCollectInviteAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDelCollectInviteAPIManager> create() {
    return makeManager<TVLDelCollectInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=DelCollectInvite"; }
};
