// Signing up for an invitation, quitting a sign-up, and closing (or taking down) an own
// invitation. Each keeps nothing of a successful answer and shows a failed answer's "msg" as a
// toast on the window. Parameters come from the owning screen: sign-up "userID" and "inviteID"
// (the guarantee screen adds "setCredit"), quit "userID" and "applyID", close "userID" and
// "inviteID"; the server decides whether a close closes or takes down.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLJoinInviteAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLJoinInviteAPIManager> create() {
    return makeManager<TVLJoinInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=JoinInvite"; }
};

class TVLCancelInviteAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLCancelInviteAPIManager> create() {
    return makeManager<TVLCancelInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=CancelInvite"; }
};

class TVLCloseInviteAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLCloseInviteAPIManager> create() {
    return makeManager<TVLCloseInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=CloseInvite"; }
};
