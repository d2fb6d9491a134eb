// The small requests of the personal invitation lists; each keeps nothing of its answer (any
// answer counts) and shows a failed answer's non-empty "msg" in an "OK" alert. Parameters come
// from the screen: "userID" (signed-in user) and "inviteID" (the row's invitation).
// - TVLDelSendInvitationAPIManager and TVLDelSignUpInvitationManager: the same
//   "interface=Invite&api=deleteInvite", from the launched and the signed-up list.
// - TVLHideOrShowInviteAPIManager: "interface=Invite&api=HideOrShowInvite"; each success flips
//   on the server whether a joined invitation shows on the user's page.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLDelSendInvitationAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDelSendInvitationAPIManager> create() {
    return makeManager<TVLDelSendInvitationAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=deleteInvite"; }
};

class TVLDelSignUpInvitationManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLDelSignUpInvitationManager> create() {
    return makeManager<TVLDelSignUpInvitationManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=deleteInvite"; }
};

class TVLHideOrShowInviteAPIManager : public TVLAlertOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLHideOrShowInviteAPIManager> create() {
    return makeManager<TVLHideOrShowInviteAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=HideOrShowInvite"; }
};
