// "我报名的": the invitations the signed-in user signed up for, in one unpaged answer, as two
// sections: those the launcher confirmed ("—— 已被确认 ——") and the others ("—— 未被确认 ——"),
// each header shown only over a section with rows; a record changes section only with a reload.
// The rest is the personal list's (see TVLPersonalInvitationsVC.h). The me tab pushes it. Main
// thread only.
#pragma once

#include "tvl_ios/invitation/mine/TVLPersonalInvitationsVC.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

class TVLPersonalSignUpInvitationsVC
    : public TVLPersonalInvitationsVC<TVLSignUpInvitationsAPIManager,
                                      TVLDelSignUpInvitationManager> {
 public:
  static constexpr const char* kCellReuseIdentifier =
      "kTVLPersonalSignUpInvitationsCellReuseIdentifier";
  static constexpr const char* kPageName = "SelfApplyListPage";
  static constexpr double kHeaderHeight = 45;

  TVLPersonalSignUpInvitationsVC();

  // invitationsList() is [confirmed records, other records] after an answer with invitations,
  // empty otherwise.
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;

 protected:
  void setUpTable(TVLRefreshTableView& table) override;
  void listArrived(RTAPIBaseManager& manager) override;
  void logListFailure(RTAPIBaseManager& manager) override;
  long sectionCount() const override;
  base::Value* section(long index) override;
};
