// "新的好友": what the ApplyFriends request lists (requests sent and received,
// recommendations with their source and countdown, friends), one TVLNewFriendListCell each.
// The row's button accepts (type 2) or adds (type 1, with the code as "weight"); a
// right-to-left swipe uncovers "删除" on a friend (type 4) or "取消" on any other row (type 3),
// and the row leaves at once. Every successful operation reloads the list, a successful
// type 3 first posts KTVLDeleteNewFriendsNotification; a failed one reloads it too, so a
// swiped row the server kept comes back. An empty list shows the nothing-found view. A tap on
// a row opens that user's page. Pushed from the friends tab; hides the tab bar. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLApplyFriendsManager;
class TVLNewFriendListCell;
class TVLOperateFriendsManager;
class TVLRefreshTableView;

class TVLNewFriendsVC : public TVLBaseViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public kits::SwipeTableCellDelegate,
                        public RTAPIManagerApiCallBackDelegate,
                        public RTAPIManagerParamSourceDelegate {
 public:
  TVLNewFriendsVC();
  ~TVLNewFriendsVC() override;

  void viewDidLoad() override;
  bool hidesBottomBarWhenPushed() const override { return true; }

  const std::shared_ptr<TVLApplyFriendsManager>& applyFriendManager();
  const std::shared_ptr<TVLOperateFriendsManager>& operateFriendsManager();
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const base::Value& friendList() const { return *friendList_; }

  // The list with a HUD; the list again without one (pull-down, after an operation).
  void loadData();
  void refreshData();
  // The swipe button's action: sends type 4 for a friend, else 3, and takes the row out now.
  void deleteCommet(const std::shared_ptr<TVLNewFriendListCell>& cell);

  // --- Table.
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

  // --- Swipe.
  std::optional<bool> canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                               kits::SwipeDirection direction) override;
  std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<kits::SwipeTableCell>& cell, kits::SwipeDirection direction,
      kits::SwipeSettings& swipeSettings, kits::SwipeExpansionSettings& expansionSettings) override;

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  // The relation button of a row: accept or add, by the code.
  void relationButtonTouched(long weight, const std::string& userID);
  void sendOperation();

  std::shared_ptr<TVLApplyFriendsManager> applyFriendManager_;
  std::shared_ptr<TVLOperateFriendsManager> operateFriendsManager_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::unique_ptr<base::Value> friendList_;
  int type_ = 0;
  long weight_ = 0;
  std::string objUserID_;
};
