/*
 * Friends screen built on the shared person search list. viewDidLoad registers for the
 * delete-friend notification, builds the list with pull-to-refresh and starts the first load with
 * a HUD. The friends manager's success callback copies its list into myFriendsAry_, which
 * searchedRows exposes to the search base. The table callbacks read rows through rowsOf, and
 * callbacks from any other manager are ignored.
 */
#include "tvl_ios/people/my_friends/TVLMyFriendsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLSearchFriendViewCell.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLMyFriendsVC::TVLMyFriendsVC()
    : myFriendsAry_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLMyFriendsVC::~TVLMyFriendsVC() = default;

const std::shared_ptr<TVLMyFriendsManager>& TVLMyFriendsVC::myFriendManager() {
  return screenManager(myFriendManager_);
}

void TVLMyFriendsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // The notification reloads without a HUD, along the same refreshData path the pull-to-refresh
  // block takes.
  base::NotificationCenter::defaultCenter().addObserver(
      selfAs<TVLMyFriendsVC>(),
      [](TVLMyFriendsVC& screen, const base::Notification&) { screen.refreshData(); },
      KTVLDeleteMyFriendsNotification);
  createNavBarViewTitle("我的好友", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  std::weak_ptr<TVLMyFriendsVC> weak = selfAs<TVLMyFriendsVC>();
  // The block holds the screen weakly, so the list it belongs to does not keep the screen alive.
  buildListAndSearch(
      [weak] {
        if (auto screen = weak.lock()) screen->refreshData();
      },
      nullptr);
  requstData();
}

void TVLMyFriendsVC::requstData() {
  chatShowHudInView(view(), "");
  myFriendManager()->loadData();
}

void TVLMyFriendsVC::refreshData() {
  myFriendManager()->refreshData();
}

base::Value TVLMyFriendsVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == myFriendManager_.get()) return {{"userID", TVLUserPassport::getUserID()}};
  // Any other manager gets an empty value.
  return base::Value();
}

void TVLMyFriendsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager != myFriendManager_.get()) return;
  hideAllChatHudInView(view());
  // Ends a pull-to-refresh in progress, whether this load came from one or from requstData.
  myTableView()->downRefresh();
  const base::Value& friends = myFriendManager_->friendList();
  *myFriendsAry_ = friends.is_array() ? friends : base::Value::array();
  if (myFriendsAry_->empty()) {
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  myTableView()->reloadData();
}

void TVLMyFriendsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager != myFriendManager_.get()) return;
  hideAllChatHudInView(view());
  myTableView()->downRefresh();
}

long TVLMyFriendsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long) {
  return static_cast<long>(rowsOf(tableView).size());
}

std::shared_ptr<ui::TableViewCell> TVLMyFriendsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLSearchFriendViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellReuseIdentifier));
  if (!cell) {
    // With nothing to reuse, a fresh cell comes from the nib and is tagged so that later dequeues
    // find it.
    cell = TVLSearchFriendViewCellFromNib();
    cell->setReuseIdentifier(kCellReuseIdentifier);
  }
  const base::Value& rows = rowsOf(tableView);
  // A row index past the list's end leaves the cell unfilled.
  if (indexPath.row < static_cast<long>(rows.size())) cell->setData(rows[indexPath.row]);
  return cell;
}

void TVLMyFriendsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                             const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const base::Value& rows = rowsOf(tableView);
  // Returns before building the page when the row is gone or there is no navigation controller to
  // push onto.
  if (indexPath.row >= static_cast<long>(rows.size()) || !navigationController()) return;
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  personal->setUserID(TVLPersonRowUserID(rows[indexPath.row]));
  navigationController()->pushViewController(personal, true);
}
