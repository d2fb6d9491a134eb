// "我发起的": the invitations the signed-in user launched, 20 to a page, newest pages appended by
// the footer, each in the invitation row. A first page from the cache is shown at once and then
// asked again from the network. A tap opens the detail, the avatar the user's page; a left
// swipe deletes the invitation at once (no confirmation) and every answer of that request
// reloads the first page, so a row the server kept comes back; a successful delete also posts
// kTVLMySendDeleteOneNotification. An empty list shows the nothing-found view, a failed load
// with nothing to show the load-failed view, neither with a button. The me tab pushes it.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

// Posted with no object after each successful delete; nothing observes it yet.
inline constexpr const char* kTVLMySendDeleteOneNotification = "mySendDeleteOne";

class TVLPersonalSendInvitationsVC : public TVLBaseViewController,
                                     public RTAPIManagerApiCallBackDelegate,
                                     public RTAPIManagerParamSourceDelegate,
                                     public RTAPIManagerInterceptor,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kCellReuseIdentifier =
      "kTVLPersonalSendInvitationsCellReuseIdentifier";
  static constexpr const char* kPageName = "SelfLaunchListPage";

  TVLPersonalSendInvitationsVC();
  ~TVLPersonalSendInvitationsVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<TVLSendInvitationsAPIManager>& invitationAPIManager();
  const std::shared_ptr<TVLDelSendInvitationAPIManager>& delInvAPIManager();
  const std::shared_ptr<TVLRefreshTableView>& invitaitonTable() const { return invitaitonTable_; }
  // The records shown, in order.
  const base::Value& invitationsList() const { return *invitationsList_; }
  const std::string& InvCollectID() const { return InvCollectID_; }

  // No confirmation: the row goes, then the request.
  void deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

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
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  void reqInvitationAPI();
  void reqNextInvitationAPI();
  // The exception view after any answer: load failed (type 2) over an empty list, else none.
  void showFailureState();

  std::shared_ptr<TVLSendInvitationsAPIManager> invitationAPIManager_;
  std::shared_ptr<TVLDelSendInvitationAPIManager> delInvAPIManager_;
  std::shared_ptr<TVLRefreshTableView> invitaitonTable_;
  std::shared_ptr<TVLDeleteSwipe> swipe_;
  std::unique_ptr<base::Value> invitationsList_;
  TVLInvitationListReformer invitationListReformer_;
  std::string InvCollectID_;
};
