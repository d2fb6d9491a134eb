/*
 * Friend-request screen. applyFriendManager loads the rows, and each row's button or right-to-left
 * swipe records a pending operation in objUserID_, type_ and weight_. It then sends that operation
 * through operateFriendsManager, whose parameters paramsForApi builds from those fields. Every
 * answer to an operation, success or failure, triggers a reload without a HUD, so the rows come
 * back from the server afterwards. A removed request is announced with
 * KTVLDeleteNewFriendsNotification on success.
 */
#include "tvl_ios/people/new_friends/TVLNewFriendsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/people/shared/TVLFriendsManagers.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLDeletableList.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr char kRowIdentifier[] = "kTVLNewFriendListCellReuseIdentifer";
// These are the "type" values sent with an operation; only kAdd also sends "weight".
constexpr int kAdd = 1;
constexpr int kAccept = 2;
constexpr int kRemove = 3;
constexpr int kDeleteFriend = 4;

// Relation codes for which the row's button accepts a request.
bool isAcceptable(long code) {
  return code == 2 || code == 12 || code == 22 || code == 32;
}

// Relation codes for which the row's button sends an add, which carries the code along as
// "weight".
bool isAddable(long code) {
  return code == 10 || code == 20 || code == 30;
}

}  // namespace

TVLNewFriendsVC::TVLNewFriendsVC()
    : friendList_(std::make_unique<base::Value>(base::Value::array())) {}
TVLNewFriendsVC::~TVLNewFriendsVC() = default;

void TVLNewFriendsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("新的好友", "", std::nullopt, &TVLBaseViewController::backAction);
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  myTableView_ = TVLPersonalListTable(ui::Rect(0, 64, screen.width, screen.height - 64),
                                      selfAs<TVLNewFriendsVC>(), selfAs<TVLNewFriendsVC>());
  myTableView_->setBackgroundColor(rgbColor(247, 247, 247));
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->registerNib([] { return TVLNewFriendListCellFromNib(); }, kRowIdentifier);
  std::weak_ptr<TVLNewFriendsVC> weak = selfAs<TVLNewFriendsVC>();
  // Held weakly, so the table's refresh block does not keep the screen alive.
  myTableView_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->refreshData();
  });
  view()->addSubview(myTableView_);
  loadData();
}

const std::shared_ptr<TVLApplyFriendsManager>& TVLNewFriendsVC::applyFriendManager() {
  return screenManager(applyFriendManager_);
}

const std::shared_ptr<TVLOperateFriendsManager>& TVLNewFriendsVC::operateFriendsManager() {
  return screenManager(operateFriendsManager_);
}

void TVLNewFriendsVC::loadData() {
  chatShowHudInView(view(), "");
  applyFriendManager()->loadData();
}

void TVLNewFriendsVC::refreshData() {
  applyFriendManager()->refreshData();
}

void TVLNewFriendsVC::relationButtonTouched(long weight, const std::string& userID) {
  // For example, weight 12 sends an accept and 20 sends an add with weight 20. A code in neither
  // set, such as 5, returns without a request and without touching the pending fields.
  if (isAcceptable(weight)) {
    type_ = kAccept;
  } else if (isAddable(weight)) {
    type_ = kAdd;
    weight_ = weight;
  } else {
    return;
  }
  // Set before sending, because paramsForApi reads these fields when the operate manager asks for
  // its parameters.
  objUserID_ = userID;
  sendOperation();
}

void TVLNewFriendsVC::deleteCommet(const std::shared_ptr<TVLNewFriendListCell>& cell) {
  auto indexPath = myTableView_->indexPathForCell(cell);
  if (!indexPath) return;
  // Read before the row is handed to TVLTakeRecordAt, since the request needs that row's user and
  // relation.
  const base::Value& row = (*friendList_)[indexPath->row];
  objUserID_ = TVLPersonRowUserID(row);
  // A friend row is deleted as a friendship (kDeleteFriend) and any other row is removed as a
  // request (kRemove). This matches the swipe button's 删除 or 取消 title.
  type_ = TVLRelationIsFriend(row) ? kDeleteFriend : kRemove;
  sendOperation();
  TVLTakeRecordAt(*myTableView_, friendList_.get(), *indexPath);
}

void TVLNewFriendsVC::sendOperation() {
  chatShowHudInView(view(), "");
  operateFriendsManager()->loadData();
}

// --- Table.

long TVLNewFriendsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return static_cast<long>(friendList_->size());
}

std::shared_ptr<ui::TableViewCell> TVLNewFriendsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<TVLNewFriendListCell>(
      tableView->dequeueReusableCellWithIdentifier(kRowIdentifier, indexPath));
  // The delegate and the add block are set on every dequeue, because cells are reused across rows.
  cell->setDelegate(selfAs<TVLNewFriendsVC>());
  std::weak_ptr<TVLNewFriendsVC> weak = selfAs<TVLNewFriendsVC>();
  cell->setAddBlock([weak](long weight, const std::string& userID) {
    if (auto screen = weak.lock()) screen->relationButtonTouched(weight, userID);
  });
  cell->setData((*friendList_)[indexPath.row]);
  return cell;
}

std::optional<double> TVLNewFriendsVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLNewFriendListCell::kHeight;
}

std::optional<double> TVLNewFriendsVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 10;
}

std::optional<double> TVLNewFriendsVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

void TVLNewFriendsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                              const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  auto navigation = navigationController();
  if (!navigation) return;
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  personal->setUserID(TVLPersonRowUserID((*friendList_)[indexPath.row]));
  navigation->pushViewController(personal, true);
}

// --- Swipe.

std::optional<bool> TVLNewFriendsVC::canSwipe(const std::shared_ptr<kits::SwipeTableCell>&,
                                              kits::SwipeDirection direction) {
  // Only right-to-left swipes open buttons; any other direction also gets an empty button list
  // below.
  return direction == kits::SwipeDirection::RightToLeft;
}

std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>>
TVLNewFriendsVC::swipeButtonsForDirection(const std::shared_ptr<kits::SwipeTableCell>& cell,
                                          kits::SwipeDirection direction,
                                          kits::SwipeSettings& swipeSettings,
                                          kits::SwipeExpansionSettings& expansionSettings) {
  auto row = std::dynamic_pointer_cast<TVLNewFriendListCell>(cell);
  if (direction != kits::SwipeDirection::RightToLeft || !row) {
    return std::vector<std::shared_ptr<kits::SwipeButton>>{};
  }
  swipeSettings.transition = kits::SwipeTransition::Border;
  expansionSettings.buttonIndex = 0;
  expansionSettings.threshold = 3;
  expansionSettings.fillOnTrigger = false;
  std::weak_ptr<TVLNewFriendsVC> weak = selfAs<TVLNewFriendsVC>();
  auto button = kits::SwipeButton::buttonWithTitle(
      TVLRelationIsFriend(row->data()) ? "删除" : "取消", nullptr, rgbColor(251, 94, 94), 15,
      [weak](const std::shared_ptr<kits::SwipeTableCell>& swiped) {
        // The button acts on the cell it was swiped on. If the screen is already gone or the cell
        // is of another type, nothing is sent, but the block still returns true.
        auto screen = weak.lock();
        auto friendRow = std::dynamic_pointer_cast<TVLNewFriendListCell>(swiped);
        if (screen && friendRow) screen->deleteCommet(friendRow);
        return true;
      });
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  return std::vector<std::shared_ptr<kits::SwipeButton>>{button};
}

// --- Requests.

base::Value TVLNewFriendsVC::paramsForApi(RTAPIBaseManager& manager) {
  // Every request carries the signed-in user. The operation fields are added only for
  // operateFriendsManager_, and weight only for an add.
  base::Value params = {{"userID", TVLUserPassport::getUserID()}};
  if (&manager == operateFriendsManager_.get()) {
    params["objUserID"] = objUserID_;
    params["type"] = type_;
    if (type_ == kAdd) params["weight"] = weight_;
  }
  return params;
}

void TVLNewFriendsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // Removes every HUD on the view, covering both a list load's HUD and an operation's.
  kits::ProgressHUD::hideAllHUDsForView(*view(), true);
  if (&manager == applyFriendManager_.get()) {
    myTableView_->downRefresh();
    const base::Value& rows = applyFriendManager_->dataSource();
    *friendList_ = rows.is_array() ? rows : base::Value::array();
    if (friendList_->empty()) {
      showExceptionViewType(3, nullptr);
    } else {
      hiddenExceptionView();
    }
    myTableView_->reloadData();
    return;
  }
  if (&manager == operateFriendsManager_.get()) {
    // Only a removed request is announced; accepts, adds and friend deletions just reload.
    if (type_ == kRemove) {
      base::NotificationCenter::defaultCenter().postNotificationName(
          KTVLDeleteNewFriendsNotification);
    }
    refreshData();
  }
}

void TVLNewFriendsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  kits::ProgressHUD::hideAllHUDsForView(*view(), true);
  if (&manager == applyFriendManager_.get()) {
    myTableView_->downRefresh();
    base::logLine(base::LogLevel::kInfo, "获取好友列表失败");
    return;
  }
  // The row a swipe took out comes back when the server kept it.
  if (&manager == operateFriendsManager_.get()) refreshData();
}
