// One invitation's detail, always from the network: "interface=Invite&api=InviteDetails" with
// "userID" and "inviteID" from the detail screen. Keeps nothing of its own; the screen reads the
// record through TVLInvitationDetailReformer. Every failure shows the answer's "msg" as a toast
// on the window before the screen hears of it.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLInvitationDetailAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLInvitationDetailAPIManager> create() {
    return makeManager<TVLInvitationDetailAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=InviteDetails"; }
};
