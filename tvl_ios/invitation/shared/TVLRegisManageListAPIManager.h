// The applicants of one launched invitation, "interface=Invite&api=RegisManageList", with
// "userID", "inviteID" and "sort" (2 by guarantee credit, 1 by sign-up time) from the applicant
// screen; never cached. The screen reads the list through TVLRegisManageListReformer. A failed
// answer's "msg" shows as a toast on the window.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLRegisManageListAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLRegisManageListAPIManager> create() {
    return makeManager<TVLRegisManageListAPIManager>();
  }
  std::string methodName() const override { return "interface=Invite&api=RegisManageList"; }
};
