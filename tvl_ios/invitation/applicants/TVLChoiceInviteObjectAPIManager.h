// Confirming one applicant of an own invitation, "interface=Invite&api=ChoiceInviteObject", with
// "applyID" (the sign-up's enrollID), "userID" and "inviteID" from the applicant screen; never
// cached. The answer must be a dictionary; nothing of it is kept. A failed answer's "msg" shows
// as a toast on the window before the screen hears of it.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLChoiceInviteObjectAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLChoiceInviteObjectAPIManager> create() {
    return makeManager<TVLChoiceInviteObjectAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=ChoiceInviteObject"; }
};
