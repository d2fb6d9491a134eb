/*
 * Runs the friends tab. The table has section 0 with the optional import row and four entries, and
 * section 1 with a heading and the recommended users. The login gate decides between the two
 * prompts and the list. Three request managers share one pair of callbacks and are told apart by
 * identity, and their answers fill dataSource_ and recommendFriends_. Tribe counts come from the
 * device on first load and from the messaging server on refresh. The pop-up is a hidden mask plus
 * a hidden image view, and both are shown together.
 */
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/friends_tab/TVLFriendsTabRoutes.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/people/shared/TVLFriendsManagers.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLDeletableList.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Each identifier is registered with one nib in loadBaseUI and dequeued with the same string in
// cellForRowAtIndexPath.
constexpr char kImportRowIdentifier[] = "TVLCreatCircleCellReuseIdentifer";
constexpr char kEntryIdentifier[] = "TVLFriendEnterCellReuseIdentifer";
constexpr char kHeadingIdentifier[] = "TVLFriendRecommdTitleCellReuseIdentifer";
constexpr char kRecommendIdentifier[] = "TVLFriendRecommendCellReuseIdentifer";
constexpr long kEntryCount = 4;
// An Entry is both its index in kEntries and its row in section 0 once the import row is taken
// off.
enum Entry : long { kNewFriends = 0, kMyFriends = 1, kMyTribes = 2, kContacts = 3 };

struct EntryLook {
  const char* title;
  const char* icon;
};
// The order must match Entry: fillEntry and didSelectRowAtIndexPath index by the same number.
constexpr EntryLook kEntries[kEntryCount] = {
    {"新的好友", "friend_newFriend.png"},
    {"我的好友", "friend_myFriend.png"},
    {"我的群组", "friend_myGroup.png"},
    {"联系人", "friend_contact.png"},
};

// Can be null, so every caller checks it before use.
std::shared_ptr<kits::messaging::MessagingKit> messagingKit() {
  return TVLChatKit::sharedInstance()->messagingKit();
}

}  // namespace

// The lists start as empty arrays so the rows count zero recommended users before any answer.
// dataSource_ starts null, so every count shows "0".
TVLFriendsViewController::TVLFriendsViewController()
    : addressBookAry_(std::make_unique<base::Value>(base::Value::array())),
      dataSource_(std::make_unique<base::Value>()),
      recommendFriends_(std::make_unique<base::Value>(base::Value::array())) {}

TVLFriendsViewController::~TVLFriendsViewController() {
  // Removes the tribe callbacks registered under this tab's key, so no event reaches a destroyed
  // tab.
  removeTribeCallbackBlocks();
}

std::string TVLFriendsViewController::description() const {
  // The address makes the key unique per live tab, and it is the key the tribe callbacks are added
  // and removed under.
  return "<TVLFriendsViewController: " + std::to_string(reinterpret_cast<uintptr_t>(this)) + ">";
}

// --- Life cycle.

void TVLFriendsViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Runs before loadBaseUI so the table's first count already knows whether the import row shows.
  testIfInputAddressBook();
  // The title's action opens the pop-up.
  createNavBarViewTitle("朋友", std::nullopt, "", nullptr, &TVLFriendsViewController::showPopView);
  setNavBarViewLeftBtnImageName("", "friend_add");
  loadBaseUI();
  registNotification();
  addTribeCallbackBlocks();
  // After the views exist, because the gate touches the bar's right button and the exception view.
  // Passing false asks for requestData, which uses the device's tribe count and shows a HUD.
  loginStateIsRefresh(false);
}

void TVLFriendsViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // The account status can change elsewhere, so it is read again on every appearance.
  testIfInputAddressBook();
  refreshData();
  myTableView_->reloadData();
}

void TVLFriendsViewController::loadBaseUI() {
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The table sits below the 64-point bar and above the tab bar, with this tab as both data source
  // and delegate.
  myTableView_ =
      TVLPersonalListTable(ui::Rect(0, 64, screen.width, screen.height - 64 - kTVLTabBarHeight),
                           selfAs<TVLFriendsViewController>(), selfAs<TVLFriendsViewController>());
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->registerNib([] { return TVLCreatCircleCellFromNib(); }, kImportRowIdentifier);
  myTableView_->registerNib([] { return TVLFriendEnterCellFromNib(); }, kEntryIdentifier);
  myTableView_->registerNib([] { return TVLFriendRecommdTitleCellFromNib(); }, kHeadingIdentifier);
  myTableView_->registerNib([] { return TVLFriendRecommendCellFromNib(); }, kRecommendIdentifier);
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  // A pull-down refreshes; the weak handle keeps the table's block from holding the tab.
  myTableView_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->refreshData();
  });
  view()->addSubview(myTableView_);
  loadAddPopView();
}

void TVLFriendsViewController::registNotification() {
  base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  center.addObserver(weak, &TVLFriendsViewController::loginStatusChanged,
                     KTVLLoginStatusChangeNotification);
  // The five list-changing notifications all lead to refreshData.
  for (const char* name : {KTVLAddContactsSuccessNotification, KTVLCreateTribeSuccessNotification,
                           KTVLDeleteNewFriendsNotification, KTVLDeleteContactsNotification,
                           KTVLDeleteMyFriendsNotification}) {
    center.addObserver(weak, &TVLFriendsViewController::refreshFromNotification, name);
  }
}

void TVLFriendsViewController::addTribeCallbackBlocks() {
  auto kit = messagingKit();
  // Without a messaging kit, tribeService_ stays empty and removeTribeCallbackBlocks does nothing.
  if (!kit) return;
  auto tribes = kit->core()->tribeService();
  tribeService_ = tribes;
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  auto refresh = [weak](const kits::messaging::TribeEvent&) {
    if (auto screen = weak.lock()) screen->refreshData();
  };
  // All four tribe events share one refresh under this tab's key.
  tribes->addExpelledBlock(refresh, description(), 1);
  tribes->addMemberJoinedBlock(refresh, description(), 1);
  tribes->addMemberLeftBlock(refresh, description(), 1);
  tribes->addDisbandedBlock(refresh, description(), 1);
}

void TVLFriendsViewController::removeTribeCallbackBlocks() {
  // If the service is already gone, there is nothing left to remove.
  auto tribes = tribeService_.lock();
  if (!tribes) return;
  tribes->removeExpelledBlockForKey(description());
  tribes->removeMemberJoinedBlockForKey(description());
  tribes->removeMemberLeftBlockForKey(description());
  tribes->removeDisbandedBlockForKey(description());
}

// --- The gate and loading.

void TVLFriendsViewController::testIfInputAddressBook() {
  long long status = TVLUserPassport::getUserAccountStatus();
  // Only status 2 or 3 counts as imported. For example, status 1 gives false, so the import row
  // shows at row 0 and the entries move down by one.
  hasAddressBook_ = status == 2 || status == 3;
  base::logLine(base::LogLevel::kInfo, base::format("accountStatus:%lld", status));
}

void TVLFriendsViewController::loginStatusChanged(const base::Notification&) {
  testIfInputAddressBook();
  // The import row may have come or gone: the table counts its rows again before any answer
  // reloads one of them.
  myTableView_->reloadData();
  // Passing true makes the gate go to refreshData once past it.
  loginStateIsRefresh(true);
}

void TVLFriendsViewController::loginStateIsRefresh(bool refresh) {
  const auto& rightButton = superNavBarView()->rightButton();
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  // Signed out: the right button is hidden and the prompt's action opens sign-in. Nothing further
  // is requested.
  if (!TVLUserPassport::isLogined()) {
    if (rightButton) rightButton->setHidden(true);
    showExceptionViewType(7, [weak] {
      if (auto screen = weak.lock()) TVLFriendsOpenSignIn(*screen);
    });
    return;
  }
  // The right button is shown again before the activation check, so it stays visible behind the
  // activation prompt.
  if (rightButton) rightButton->setHidden(false);
  if (TVLUserPassport::needsActivation()) {
    showExceptionViewType(8, [weak] {
      if (auto screen = weak.lock()) TVLFriendsOpenActivation(*screen);
    });
    return;
  }
  hiddenExceptionView();
  if (refresh) {
    refreshData();
  } else {
    requestData();
  }
}

void TVLFriendsViewController::requestData() {
  // The count comes from the device without a network call, then Friends loads under a HUD.
  if (auto kit = messagingKit()) tribeCount_ = kit->core()->tribeService()->localTribeCount();
  chatShowHudInView(view(), "");
  friendsManager()->loadData();
}

void TVLFriendsViewController::refreshData() {
  auto kit = messagingKit();
  // Tribes are fetched only while the messaging session is signed in; otherwise tribeCount_ keeps
  // its last value.
  if (kit && kit->core()->loginService()->isCurrentLogined()) {
    std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
    kit->core()->tribeService()->fetchAllTribes(
        [weak](const std::vector<kits::messaging::Tribe>& tribes, const kits::Error& error) {
          auto screen = weak.lock();
          if (!screen) return;
          // On failure, a hint shows and the count and row stay as they were.
          if (error.code != 0) {
            screen->showHint("获取群列表失败");
            return;
          }
          screen->tribeCount_ = tribes.size();
          // Only the "我的群组" row is reloaded; tribeRow gives 3 or 2 depending on whether the import
          // row shows.
          screen->myTableView_->reloadRowsAtIndexPaths(
              {ui::IndexPath::indexPathForRow(screen->tribeRow(), 0)},
              ui::TableViewRowAnimation::Automatic);
        });
  }
  // The answer would be about nobody.
  if (!TVLUserPassport::isLogined()) return;
  friendsManager()->refreshData();
}

void TVLFriendsViewController::refreshFromNotification(const base::Notification&) {
  refreshData();
}

// --- The pop-up.

void TVLFriendsViewController::loadAddPopView() {
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The mask covers the whole view and is clear; a tap anywhere on it closes the pop-up.
  maskerView_ = std::make_shared<ui::View>(view()->bounds());
  maskerView_->setBackgroundColor(ui::Color::clearColor());
  maskerView_->setHidden(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(selfAs<TVLFriendsViewController>(), &TVLFriendsViewController::hiddenPopView);
  maskerView_->addGestureRecognizer(tap);
  view()->addSubview(maskerView_);

  // The pop-up is anchored near the top right, 110 by 129 points, holding two 64-point buttons at
  // y 0 and 64.
  addPopView_ = std::make_shared<ui::ImageView>(ui::Rect(screen.width - 120, 70, 110, 129));
  addPopView_->setImage(ui::Image::imageNamed("friend_addPopBg.png"));
  addPopView_->setUserInteractionEnabled(true);
  addPopView_->setHidden(true);
  // The helper captures this and is used only while building the pop-up, inside this call.
  auto makeButton = [this](double y, const char* title,
                           void (TVLFriendsViewController::*action)()) {
    auto button = std::make_shared<ui::Button>(ui::Rect(0, y, 110, 64));
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(17));
    button->setBackgroundColor(ui::Color::clearColor());
    button->addTarget(selfAs<TVLFriendsViewController>(), action, ui::ControlEventTouchUpInside);
    addPopView_->addSubview(button);
    return button;
  };
  addFriendBtn_ = makeButton(0, "添加朋友", &TVLFriendsViewController::addFriendAction);
  creatTribeBtn_ = makeButton(64, "建群", &TVLFriendsViewController::createTribeAction);
  view()->addSubview(addPopView_);
}

void TVLFriendsViewController::showPopView() {
  maskerView_->setHidden(false);
  addPopView_->setHidden(false);
  // The mask goes to the front first, then the pop-up, so the pop-up ends above the mask and the
  // mask above the table.
  view()->bringSubviewToFront(maskerView_);
  view()->bringSubviewToFront(addPopView_);
}

void TVLFriendsViewController::hiddenPopView() {
  maskerView_->setHidden(true);
  addPopView_->setHidden(true);
}

void TVLFriendsViewController::addFriendAction() {
  // The pop-up is hidden before leaving, so it is closed when the tab shows again.
  hiddenPopView();
  TVLFriendsOpenAddFriend(*this);
}

void TVLFriendsViewController::createTribeAction() {
  hiddenPopView();
  TVLFriendsOpenCreateTribe(*this);
}

// --- Table.

std::optional<long> TVLFriendsViewController::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return 2;
}

long TVLFriendsViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                     long section) {
  // Section 0 has 4 entries, plus the import row while the book is not imported (5 rows). Section
  // 1 has the heading plus one row per recommended user.
  if (section == 0) return hasAddressBook_ ? kEntryCount : kEntryCount + 1;
  return 1 + static_cast<long>(recommendFriends_->size());
}

std::shared_ptr<ui::TableViewCell> TVLFriendsViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    // While the import row shows, rows shift by one. For example, row 0 gives -1, the import row,
    // and row 3 gives 2, "我的群组".
    long entry = hasAddressBook_ ? indexPath.row : indexPath.row - 1;
    if (entry < 0)
      return tableView->dequeueReusableCellWithIdentifier(kImportRowIdentifier, indexPath);
    auto cell = std::static_pointer_cast<TVLFriendEnterCell>(
        tableView->dequeueReusableCellWithIdentifier(kEntryIdentifier, indexPath));
    fillEntry(*cell, entry);
    return cell;
  }
  if (indexPath.row == 0) {
    return tableView->dequeueReusableCellWithIdentifier(kHeadingIdentifier, indexPath);
  }
  auto cell = std::static_pointer_cast<TVLFriendRecommendCell>(
      tableView->dequeueReusableCellWithIdentifier(kRecommendIdentifier, indexPath));
  std::weak_ptr<TVLFriendsViewController> weak = selfAs<TVLFriendsViewController>();
  // The add block is set again on every reuse, so a reused cell acts for its current user.
  cell->setAddBlock([weak](const std::string& userID, long weight) {
    if (auto screen = weak.lock()) screen->addRecommendedFriend(userID, weight);
  });
  // Row 1 is the first recommended user, because row 0 is the heading.
  cell->setData((*recommendFriends_)[indexPath.row - 1]);
  return cell;
}

void TVLFriendsViewController::fillEntry(TVLFriendEnterCell& cell, long entry) {
  cell.groupTitle->setText(kEntries[entry].title);
  cell.groupIcon->setImage(ui::Image::imageNamed(kEntries[entry].icon));
  // The last entry, "联系人", hides its separator line.
  cell.line->setHidden(entry == kContacts);
  cell.numNewLabel->setHidden(true);
  cell.numLabel->setHidden(false);
  switch (entry) {
    case kNewFriends: {
      std::string applyNum = countText("applyNum");
      cell.numLabel->setHidden(true);
      cell.numNewLabel->setText(applyNum);
      // The red badge hides when the count is empty or reads as 0. For example, "0" hides it and
      // "3" shows it.
      cell.numNewLabel->setHidden(applyNum.empty() || base::intValue(applyNum) == 0);
      break;
    }
    case kMyFriends:
      cell.numLabel->setText(countText("friendsNum"));
      break;
    case kMyTribes:
      cell.numLabel->setText(base::format("%ld", static_cast<long>(tribeCount_)));
      break;
    default:
      cell.numLabel->setText(countText("contactsNum"));
      break;
  }
}

std::string TVLFriendsViewController::countText(const char* key) const {
  const base::Value& count = base::member(*dataSource_, key);
  // A missing key, or no answer yet, gives "0"; any other value is formatted with "%@".
  return count.is_null() ? "0" : base::format("%@", count);
}

std::optional<double> TVLFriendsViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    // The heights follow the same row layout as cellForRowAtIndexPath: the import row is row 0
    // only while it shows.
    return !hasAddressBook_ && indexPath.row == 0 ? TVLCreatCircleCell::kHeight
                                                  : TVLFriendEnterCell::kHeight;
  }
  return indexPath.row == 0 ? TVLFriendRecommdTitleCell::kHeight : TVLFriendRecommendCell::kHeight;
}

std::optional<double> TVLFriendsViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long section) {
  // Only section 1 gets a real 10-point header, which is the grey gap built in
  // viewForHeaderInSection.
  return section == 1 ? 10 : 0.01;
}

std::optional<double> TVLFriendsViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::shared_ptr<ui::View> TVLFriendsViewController::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>& tableView, long section) {
  if (section != 1) return nullptr;
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, tableView->bounds().width(), 10));
  header->setBackgroundColor(rgbColor(247, 247, 247));
  return header;
}

void TVLFriendsViewController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 1) {
    if (indexPath.row == 0) return;
    TVLFriendsOpenPerson(*this, TVLPersonRowUserID((*recommendFriends_)[indexPath.row - 1]));
    return;
  }
  // Uses the same row offset as cellForRowAtIndexPath: -1 imports, and any entry past 2 opens
  // contacts.
  switch (hasAddressBook_ ? indexPath.row : indexPath.row - 1) {
    case -1:
      importAddressBook();
      break;
    case kNewFriends:
      TVLFriendsOpenNewFriends(*this);
      break;
    case kMyFriends:
      TVLFriendsOpenMyFriends(*this);
      break;
    case kMyTribes:
      TVLFriendsOpenTribeList(*this);
      break;
    default:
      TVLFriendsOpenContacts(*this);
      break;
  }
}

// --- Requests.

void TVLFriendsViewController::addRecommendedFriend(const std::string& userID, long weight) {
  // Stored for paramsForApi, which reads them when the operate manager builds its request, so they
  // must be set before loadData.
  objUserID_ = userID;
  weight_ = weight;
  chatShowHudInView(view(), "");
  operateFriendsManager()->loadData();
}

const std::shared_ptr<TVLActiveForAddressBookAPIManager>&
TVLFriendsViewController::activeAddressBookManager() {
  return screenManager(activeAddressBookManager_);
}

const std::shared_ptr<TVLFriendsManager>& TVLFriendsViewController::friendsManager() {
  return screenManager(friendsManager_);
}

const std::shared_ptr<TVLOperateFriendsManager>& TVLFriendsViewController::operateFriendsManager() {
  return screenManager(operateFriendsManager_);
}

base::Value TVLFriendsViewController::paramsForApi(RTAPIBaseManager& manager) {
  const std::string userID = TVLUserPassport::getUserID();
  // Each manager's parameters are chosen by its identity; any other manager, such as Friends, gets
  // only the user ID.
  if (&manager == activeAddressBookManager_.get()) return addressBookParams(userID);
  if (&manager == operateFriendsManager_.get()) {
    return {{"userID", userID}, {"objUserID", objUserID_}, {"type", 1}, {"weight", weight_}};
  }
  return {{"userID", userID}};
}

void TVLFriendsViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // Every answer hides the HUD, whichever request raised it.
  kits::ProgressHUD::hideAllHUDsForView(*view(), true);
  if (&manager == friendsManager_.get()) {
    // Ends the pull-down animation before the data changes.
    myTableView_->downRefresh();
    *dataSource_ = friendsManager_->dataSource();
    const base::Value& recommend = base::member(*dataSource_, "recommend");
    *recommendFriends_ = recommend.is_array() ? recommend : base::Value::array();
    myTableView_->reloadData();
  } else if (&manager == activeAddressBookManager_.get()) {
    addressBookAnswered(true);
  } else if (&manager == operateFriendsManager_.get()) {
    // After a friend is added, the lists are fetched again so the relation shows.
    refreshData();
  }
}

void TVLFriendsViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  kits::ProgressHUD::hideAllHUDsForView(*view(), true);
  if (&manager == friendsManager_.get()) {
    myTableView_->downRefresh();
    // A failed Friends request keeps the last data on screen and only logs.
    base::logLine(base::LogLevel::kInfo, "获取好友列表失败");
  } else if (&manager == activeAddressBookManager_.get()) {
    addressBookAnswered(false);
  }
}
