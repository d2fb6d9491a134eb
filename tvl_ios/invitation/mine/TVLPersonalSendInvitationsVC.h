// "我发起的": the invitations the signed-in user launched, 20 to a page, newest pages appended by
// the footer; a successful delete also posts kTVLMySendDeleteOneNotification, and a row the
// server kept comes back with the reload. The rest is the personal list's (see
// TVLPersonalInvitationsVC.h). The me tab pushes it. Main thread only.
#pragma once

#include "tvl_ios/invitation/mine/TVLPersonalInvitationsVC.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"

// Posted with no object after each successful delete; nothing observes it yet.
inline constexpr const char* kTVLMySendDeleteOneNotification = "mySendDeleteOne";

class TVLPersonalSendInvitationsVC
    : public TVLPersonalInvitationsVC<TVLSendInvitationsAPIManager,
                                      TVLDelSendInvitationAPIManager> {
 public:
  static constexpr const char* kCellReuseIdentifier =
      "kTVLPersonalSendInvitationsCellReuseIdentifier";
  static constexpr const char* kPageName = "SelfLaunchListPage";

  TVLPersonalSendInvitationsVC();

 protected:
  void setUpTable(TVLRefreshTableView& table) override;
  void listArrived(RTAPIBaseManager& manager) override;
  void logListFailure(RTAPIBaseManager& manager) override;
  void deleteSucceeded() override;
};
