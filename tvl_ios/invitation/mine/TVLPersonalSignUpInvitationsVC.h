// "我报名的": the invitations the signed-in user signed up for, in one unpaged answer, as two
// sections: those the launcher confirmed ("—— 已被确认 ——") and the others ("—— 未被确认 ——"),
// each header shown only over a section with rows. A cached answer is shown at once and then
// asked again from the network. A tap opens the detail, the avatar the user's page; a left
// swipe deletes at once and every answer of that request reloads the list (a record changes
// section only with a reload). A successful answer hides a load-failed view and shows the
// nothing-found view when it holds no invitation; a failure with nothing to show shows the
// load-failed view; neither has a button. The me tab pushes it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLPersonalSignUpInvitationsVC : public TVLBaseViewController,
                                       public RTAPIManagerApiCallBackDelegate,
                                       public RTAPIManagerParamSourceDelegate,
                                       public RTAPIManagerInterceptor,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellReuseIdentifier =
      "kTVLPersonalSignUpInvitationsCellReuseIdentifier";
  static constexpr const char* kPageName = "SelfApplyListPage";
  static constexpr double kHeaderHeight = 45;

  TVLPersonalSignUpInvitationsVC();
  ~TVLPersonalSignUpInvitationsVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<TVLSignUpInvitationsAPIManager>& invitationAPIManager();
  const std::shared_ptr<TVLDelSignUpInvitationManager>& delInvAPIManager();
  const std::shared_ptr<TVLRefreshTableView>& invitaitonTable() const { return invitaitonTable_; }
  // [confirmed records, other records] after an answer with invitations; empty otherwise.
  const base::Value& invitationsList() const { return *invitationsList_; }
  const std::string& InvCollectID() const { return InvCollectID_; }

  // No confirmation: the row goes, then the request.
  void deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  void reqInvitationAPI();
  // The records of a section; null for a section that does not exist.
  base::Value* section(long section);
  bool hasRecords() const;

  std::shared_ptr<TVLSignUpInvitationsAPIManager> invitationAPIManager_;
  std::shared_ptr<TVLDelSignUpInvitationManager> delInvAPIManager_;
  std::shared_ptr<TVLRefreshTableView> invitaitonTable_;
  std::shared_ptr<TVLDeleteSwipe> swipe_;
  std::unique_ptr<base::Value> invitationsList_;
  TVLInvitationListReformer invitationListReformer_;
  std::string InvCollectID_;
};
