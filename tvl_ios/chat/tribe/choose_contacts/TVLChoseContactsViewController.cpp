/*
 * Drives the friend chooser. Rows come from the friends manager, or from managerPersons in remove
 * mode, and each row's state is kept in contactsArray_. Taps are mirrored into tribeArray_, the
 * ordered list of chosen rows that the right button acts on. Search results are copies filtered
 * from contactsArray_, and every toggle is looked up by userID, so a choice made in either table
 * updates both. The right button dispatches by currentType_ to create, add or remove; each of
 * these calls the messaging kit's tribe service and pops the screen once it has answered.
 */
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsCell.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/shared/TVLSetGroupInfoManager.h"
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

using kits::messaging::Person;
using kits::messaging::TribeMember;
using kits::messaging::TribeRole;

constexpr double kSearchBarHeight = 44;

// Converts 0–255 components to the unit range, always opaque.
ui::Color rgb(double r, double g, double b) {
  return ui::Color::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

// Sets "state" of the row of `userID` in `rows`; false when none has it.
void setState(base::Value& rows, const std::string& userID, long state) {
  // Updates every matching row, not only the first, and skips entries that are not objects.
  for (base::Value& row : rows) {
    if (row.is_object() && base::stringValue(row, "userID") == userID) row["state"] = state;
  }
}

}  // namespace

// Matches are copies, so a later state change reaches them only through setState on
// searchResultArray_ itself.
base::Value TVLContactsMatching(const base::Value& rows, const std::string& text) {
  base::Value found = base::Value::array();
  // A non-array input also gives an empty result rather than failing.
  if (text.empty() || !rows.is_array()) return found;
  for (const base::Value& row : rows) {
    if (base::containsIgnoringCase(base::stringValue(row, "userName"), text)) found.push_back(row);
  }
  return found;
}

// All four lists start as empty JSON arrays, so sizes and loops work before the first load.
TVLChoseContactsViewController::TVLChoseContactsViewController()
    : managerPersons_(std::make_unique<base::Value>(base::Value::array())),
      contactsArray_(std::make_unique<base::Value>(base::Value::array())),
      searchResultArray_(std::make_unique<base::Value>(base::Value::array())),
      tribeArray_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLChoseContactsViewController::~TVLChoseContactsViewController() = default;

// A non-array input is stored as an empty array, so the loops in managerCallAPIDidSuccess always
// iterate over an array.
void TVLChoseContactsViewController::setManagerPersons(const base::Value& persons) {
  *managerPersons_ = persons.is_array() ? persons : base::Value::array();
}

const std::shared_ptr<TVLMyFriendsManager>& TVLChoseContactsViewController::myFriendManager() {
  return screenManager(myFriendManager_);
}

const std::shared_ptr<TVLSetGroupInfoManager>& TVLChoseContactsViewController::setGroupManager() {
  return screenManager(setGroupManager_);
}

// --- Loading.

void TVLChoseContactsViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // The right button is wired to managerAction, which dispatches by mode.
  createNavBarViewTitle("选择我的好友", "", "", &TVLBaseViewController::backAction,
                        &TVLChoseContactsViewController::managerAction);
  double width = ui::Screen::mainScreen().bounds().width();
  // On a 375-point screen this places the right button at x 305, 64 wide.
  if (const auto& right = superNavBarView()->rightButton()) {
    right->setFrame(ui::Rect(width - 70, 20, 64, 44));
  }
  uploadPhoto_ = TVLQiniuUploadPhontos::create();
  // Create mode counts the user too, so it starts at 1; add and remove start at 0.
  setTribeCount(currentType_ == TVLChooserMode::kCreate ? 1 : 0);
  loadBaseUI();
  loadSearchBar();
  // The HUD is hidden again in managerCallAPIDidSuccess or managerCallAPIDidFailed when the load
  // answers.
  chatShowHudInView(view(), "");
  myFriendManager()->loadData();
}

void TVLChoseContactsViewController::loadBaseUI() {
  auto self = selfAs<TVLChoseContactsViewController>();
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // The list fills the screen below the navigation bar.
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, size.height - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setDataSource(self);
  myTableView_->setDelegate(self);
  // The refresh block captures the screen weakly, because the screen owns the table that keeps the
  // block.
  std::weak_ptr<TVLChoseContactsViewController> weak = self;
  myTableView_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->refreshList();
  });
  view()->addSubview(myTableView_);
}

void TVLChoseContactsViewController::loadSearchBar() {
  auto self = selfAs<TVLChoseContactsViewController>();
  ui::Color grey = rgb(242, 244, 245);
  friendSearchBar_ = std::make_shared<ui::SearchBar>(
      ui::Rect(0, 0, ui::Screen::mainScreen().bounds().width(), kSearchBarHeight));
  friendSearchBar_->setSearchBarStyle(ui::SearchBarStyle::Default);
  friendSearchBar_->setShowsScopeBar(false);
  friendSearchBar_->setPlaceholder("搜索");
  friendSearchBar_->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  friendSearchBar_->setBarTintColor(grey);
  friendSearchBar_->setTintColor(ui::Color::blackColor());
  friendSearchBar_->layer().setBorderColor(grey);
  friendSearchBar_->layer().setBorderWidth(1);
  friendSearchBar_->setDelegate(self);
  // The search bar is the table's header view, so it scrolls with the list.
  myTableView_->setTableHeaderView(friendSearchBar_);
  // The screen also serves the results table; isResults tells the two tables apart in every
  // data-source call.
  friendSearchDisplayController_ = ui::SearchDisplayController::create(friendSearchBar_, self);
  friendSearchDisplayController_->setDelegate(self);
  friendSearchDisplayController_->setSearchResultsDataSource(self);
  friendSearchDisplayController_->setSearchResultsDelegate(self);
  friendSearchDisplayController_->setActive(false);
  friendSearchDisplayController_->setDisplaysSearchBarInNavigationBar(false);
}

// --- The right button and the choice.

void TVLChoseContactsViewController::setTribeCount(long count) {
  tribeCount_ = count;
  // Before the navigation bar exists, only the count is stored.
  const auto& button = superNavBarView() ? superNavBarView()->rightButton() : nullptr;
  if (!button) return;
  // Only create mode shows the count in the title, e.g. three for two chosen friends.
  std::string title = currentType_ == TVLChooserMode::kCreate ? base::format("确定(%ld)", count)
                      : currentType_ == TVLChooserMode::kAdd  ? "确定"
                                                              : "移除";
  button->setTitle(title, ui::ControlStateNormal);
  // Create needs 3 including the user, i.e. two friends; a count of 2 leaves the button disabled.
  long threshold = currentType_ == TVLChooserMode::kCreate ? 3 : 1;
  bool enabled = count >= threshold;
  button->setEnabled(enabled);
  // The colour follows the enabled flag for both states, so a disabled button shows grey and an
  // enabled one white.
  button->setTitleColor(enabled ? ui::Color::whiteColor() : rgb(102, 102, 102),
                        ui::ControlStateNormal);
  button->setTitleColor(enabled ? ui::Color::whiteColor() : rgb(102, 102, 102),
                        ui::ControlStateDisabled);
}

void TVLChoseContactsViewController::toggle(const std::string& userID, bool fromResults,
                                            const ui::IndexPath& indexPath) {
  // The row is found by userID rather than by index path, so a tap in the results reaches the row
  // in the full list.
  auto row = std::find_if(contactsArray_->begin(), contactsArray_->end(),
                          [&](const auto& r) { return base::stringValue(r, "userID") == userID; });
  if (row == contactsArray_->end()) return;
  long state = base::intValue(*row, "state");
  // State 2 rows are already members and ignore taps.
  if (state == 2) return;
  // Un-choosing resets both tables' copies to 0 and drops every entry with this ID from
  // tribeArray_.
  if (state == 1) {
    setState(*contactsArray_, userID, 0);
    setState(*searchResultArray_, userID, 0);
    base::Value kept = base::Value::array();
    for (const base::Value& chosen : *tribeArray_) {
      if (base::stringValue(chosen, "userID") != userID) kept.push_back(chosen);
    }
    *tribeArray_ = std::move(kept);
  } else {
    setState(*contactsArray_, userID, 1);
    setState(*searchResultArray_, userID, 1);
    // Chosen rows are appended, so tribeArray_ keeps the order in which they were chosen.
    tribeArray_->push_back(*row);
  }
  // Create mode adds one for the user: two chosen friends give 3, which enables the button.
  setTribeCount(static_cast<long>(tribeArray_->size()) +
                (currentType_ == TVLChooserMode::kCreate ? 1 : 0));
  // A tap from the results uses the results' index path, so the list is reloaded whole, since the
  // row's index there may differ.
  if (fromResults) {
    myTableView_->reloadData();
    friendSearchDisplayController_->searchResultsTableView()->reloadRowsAtIndexPaths(
        {indexPath}, ui::TableViewRowAnimation::Automatic);
  } else {
    myTableView_->reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Automatic);
  }
}

// Clears the choice before reloading: rows in state 1 go back to 0, while state 2 rows stay.
void TVLChoseContactsViewController::refreshList() {
  setTribeCount(currentType_ == TVLChooserMode::kCreate ? 1 : 0);
  *tribeArray_ = base::Value::array();
  for (base::Value& row : *contactsArray_) {
    if (base::intValue(row, "state") == 1) row["state"] = 0;
  }
  myFriendManager()->refreshData();
}

// --- Requests.

base::Value TVLChoseContactsViewController::paramsForApi(RTAPIBaseManager& manager) {
  // The managers are told apart by address.
  if (&manager == myFriendManager_.get()) return {{"userID", TVLUserPassport::getUserID()}};
  if (&manager == setGroupManager_.get()) {
    // groupID is empty until createTribe_ is set; recordAvatarWhenUploaded runs only after it is
    // set.
    return {{"userID", TVLUserPassport::getUserID()},
            {"groupID", createTribe_ ? createTribe_->tribeId : ""},
            {"groupImg", avatarString_}};
  }
  return base::Value::object();
}

void TVLChoseContactsViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The HUD is hidden for whichever manager answered, the set-group one included.
  hideChatHud();
  // Only the friends load fills the list.
  if (&manager != myFriendManager_.get()) return;
  myTableView_->downRefresh();
  // Remove mode lists the tribe's members without the user and ignores the friends list.
  if (currentType_ == TVLChooserMode::kRemove) {
    std::string me = TVLUserPassport::getUserID();
    *contactsArray_ = base::Value::array();
    for (const base::Value& person : *managerPersons_) {
      if (base::stringValue(person, "userID") != me) contactsArray_->push_back(person);
    }
  } else {
    const base::Value& friends = myFriendManager_->friendList();
    *contactsArray_ = friends.is_array() ? friends : base::Value::array();
  }
  // Add mode marks friends who are already members as state 2.
  if (currentType_ == TVLChooserMode::kAdd) {
    for (const base::Value& member : *managerPersons_) {
      setState(*contactsArray_, base::stringValue(member, "userID"), 2);
    }
  }
  // An empty list shows the exception view; otherwise the view is hidden.
  if (contactsArray_->empty()) {
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  myTableView_->reloadData();
}

void TVLChoseContactsViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  hideChatHud();
  // A failure ends the pull-down only for the friends load.
  if (&manager == myFriendManager_.get()) myTableView_->downRefresh();
}

// --- The actions.

void TVLChoseContactsViewController::managerAction() {
  switch (currentType_) {
    case TVLChooserMode::kCreate:
      createTribeAction();
      break;
    case TVLChooserMode::kAdd:
      addMembersAction();
      break;
    case TVLChooserMode::kRemove:
      removeMembersAction();
      break;
  }
}

// Members are built in chosen order; the app key is empty when there is no kit, and a name that is
// not a string becomes empty.
std::vector<TribeMember> TVLChoseContactsViewController::chosenMembers(bool ownerRole) const {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  std::string appKey = kit ? kit->appKey() : "";
  std::string me = TVLUserPassport::getUserID();
  std::vector<TribeMember> members;
  for (const base::Value& row : *tribeArray_) {
    std::string id = base::stringValue(row, "userID");
    // With ownerRole set, only a row carrying the user's own ID gets the owner role.
    TribeRole role = ownerRole && id == me ? TribeRole::kOwner : TribeRole::kMember;
    const base::Value& name = base::member(row, "userName");
    members.push_back(
        TribeMember{Person(id, appKey), role, name.is_string() ? name.get<std::string>() : ""});
  }
  return members;
}

// The upload and the tribe creation run at once, and whichever answers second records the avatar.
// If the upload answers first, uploadAnswered_ is set and the creation callback records the
// avatar. If the tribe comes first, avatarWaitsForUpload_ is set and the upload callback records
// it.
void TVLChoseContactsViewController::createTribeAction() {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit) return;
  auto self = selfAs<TVLChoseContactsViewController>();
  // Both flags are reset, so a repeated tap starts the handshake over.
  uploadAnswered_ = false;
  avatarWaitsForUpload_ = false;
  // A missing icon uploads empty data.
  auto icon = ui::Image::imageNamed(kDefaultTribeIcon);
  // The screen stays until the upload has answered, so a tribe made before that still gets its
  // avatar recorded.
  uploadPhoto_->qiNiuUpLoadPhoto(icon ? icon->jpegData(1.0) : std::vector<uint8_t>(), "",
                                 [self](bool ok, const std::string& address) {
                                   // A failed upload records an empty avatar address.
                                   self->avatarString_ = ok ? address : "";
                                   self->uploadAnswered_ = true;
                                   if (self->avatarWaitsForUpload_) {
                                     self->recordAvatarWhenUploaded();
                                   }
                                 });
  kits::messaging::TribeDescription description{
      base::format("%@的群组", base::Value(TVLUserPassport::getUserName())), "欢迎加入", 1};
  std::vector<TribeMember> members = chosenMembers(true);
  chatShowHudInView(view(), "");
  kit->core()->tribeService()->createTribe(
      description, [self, kit, members](const std::optional<kits::messaging::Tribe>& tribe,
                                        const kits::Error& error) {
        // An error code or a missing tribe ends the action with a failure hint; nothing is added.
        if (error.code != 0 || !tribe) {
          self->hideChatHud();
          ::chatShowHint(*self->view(), "创建失败");
          return;
        }
        // createTribe_ must be set before recording, since paramsForApi takes its groupID from it.
        self->createTribe_ = tribe;
        self->avatarWaitsForUpload_ = true;
        if (self->uploadAnswered_) self->recordAvatarWhenUploaded();
        base::NotificationCenter::defaultCenter().postNotificationName(
            KTVLCreateTribeSuccessNotification);
        // The chosen members are added after creation, under the new tribe's ID; the screen pops
        // to the root whether or not the invitation succeeded, since the tribe exists either way.
        kit->core()->tribeService()->addMembers(
            members, tribe->tribeId, [self](const kits::Error& error) {
              self->hideChatHud();
              ::chatShowHint(*self->view(), error.code != 0 ? "好友邀请失败" : "创建成功");
              if (auto navigation = self->navigationController()) {
                navigation->popToRootViewControllerAnimated(true);
              }
            });
      });
}

// Clears the waiting flag, so the avatar is recorded once per creation.
void TVLChoseContactsViewController::recordAvatarWhenUploaded() {
  avatarWaitsForUpload_ = false;
  setGroupManager()->loadData();
}

// Needs both the kit and currentTribe_; on success the delegate gets the added persons, and the
// screen pops on success and failure alike.
void TVLChoseContactsViewController::addMembersAction() {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit || !currentTribe_) return;
  auto self = selfAs<TVLChoseContactsViewController>();
  std::vector<TribeMember> members = chosenMembers(false);
  chatShowHudInView(view(), "");
  kit->core()->tribeService()->addMembers(members, currentTribe_->tribeId,
                                          [self, members](const kits::Error& error) {
                                            self->hideChatHud();
                                            if (error.code != 0) {
                                              ::chatShowHint(*self->view(), "好友邀请失败");
                                            } else {
                                              ::chatShowHint(*self->view(), "好友邀请成功");
                                              std::vector<Person> added;
                                              for (const TribeMember& member : members)
                                                added.push_back(member.person);
                                              if (auto delegate = self->delegate_.lock()) {
                                                delegate->managerCompletionWithTribeArry(added);
                                              }
                                            }
                                            if (auto navigation = self->navigationController()) {
                                              navigation->popViewControllerAnimated(true);
                                            }
                                          });
}

// Does nothing without a kit, a current tribe or a chosen row.
void TVLChoseContactsViewController::removeMembersAction() {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit || !currentTribe_ || tribeArray_->empty()) return;
  // The relay may answer the expels in any order; they are reported in the order chosen.
  struct Expels {
    // Counts the answers still outstanding; the answer that brings it to zero reports.
    size_t pending = 0;
    std::vector<Person> chosen;
    // Slot i holds whether the i-th chosen person was expelled, so answers arriving out of order
    // land in the right place.
    std::vector<bool> expelled;
  };
  auto expels = std::make_shared<Expels>();
  for (const base::Value& row : *tribeArray_) {
    expels->chosen.emplace_back(base::stringValue(row, "userID"), kit->appKey());
  }
  expels->pending = expels->chosen.size();
  expels->expelled.assign(expels->chosen.size(), false);
  auto self = selfAs<TVLChoseContactsViewController>();
  // The kit is main-thread only: every expel is asked here, and the answers are gathered.
  for (size_t i = 0; i < expels->chosen.size(); ++i) {
    kit->core()->tribeService()->expel(
        expels->chosen[i], currentTribe_->tribeId, [self, expels, i](const kits::Error& error) {
          expels->expelled[i] = error.code == 0;
          // With three chosen and answers arriving as 2, 0, 1, only the answer for 1 goes on to
          // report.
          if (--expels->pending > 0) return;
          std::vector<Person> expelled;
          for (size_t j = 0; j < expels->chosen.size(); ++j) {
            if (expels->expelled[j]) expelled.push_back(expels->chosen[j]);
          }
          // Three chosen with two expelled shows the failure hint, yet the delegate still gets
          // those two.
          bool allDone = expelled.size() == expels->chosen.size();
          ::chatShowHint(*self->view(), allDone ? "删除好友成功!" : "删除好友失败!");
          auto delegate = self->delegate_.lock();
          // The delegate is not told when no one was expelled.
          if (delegate && !expelled.empty()) delegate->managerCompletionWithTribeArry(expelled);
          if (auto navigation = self->navigationController()) {
            navigation->popViewControllerAnimated(true);
          }
        });
  }
}

// --- Search.

void TVLChoseContactsViewController::searchBarTextDidBeginEditing(
    const std::shared_ptr<ui::SearchBar>&) {
  // While searching, the navigation bar is hidden and the list moves up to y 20.
  superNavBarView()->setHidden(true);
  ui::Rect frame = myTableView_->frame();
  frame.origin.y = 20;
  myTableView_->setFrame(frame);
}

// Results are recomputed from the full list on each change; empty text gives no results.
void TVLChoseContactsViewController::textDidChange(const std::shared_ptr<ui::SearchBar>&,
                                                   const std::string& searchText) {
  *searchResultArray_ = TVLContactsMatching(*contactsArray_, searchText);
  friendSearchDisplayController_->searchResultsTableView()->reloadData();
}

void TVLChoseContactsViewController::searchBarCancelButtonClicked(
    const std::shared_ptr<ui::SearchBar>& searchBar) {
  // Cancelling clears the text and hides the cancel button before the layout is restored.
  searchBar->setText("");
  searchBar->setShowsCancelButton(false, true);
  endSearchLayout();
}

void TVLChoseContactsViewController::searchBarTextDidEndEditing(
    const std::shared_ptr<ui::SearchBar>&) {
  // Ending an edit restores the layout too; running the restore twice leaves the same frames.
  endSearchLayout();
}

void TVLChoseContactsViewController::endSearchLayout() {
  // The animation captures the screen weakly, so it does nothing if the screen has gone.
  std::weak_ptr<TVLChoseContactsViewController> weak = selfAs<TVLChoseContactsViewController>();
  ui::View::animateWithDuration(0.3, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->superNavBarView()->setHidden(false);
    ui::Rect frame = screen->myTableView_->frame();
    frame.origin.y = kTVLNavBarHeight;
    screen->myTableView_->setFrame(frame);
  });
}

// --- The tables: the list and the search results.

bool TVLChoseContactsViewController::isResults(
    const std::shared_ptr<ui::TableView>& tableView) const {
  // Any table other than the main list is the results table.
  return tableView != myTableView_;
}

long TVLChoseContactsViewController::numberOfRowsInSection(
    const std::shared_ptr<ui::TableView>& tableView, long) {
  return static_cast<long>((isResults(tableView) ? *searchResultArray_ : *contactsArray_).size());
}

std::shared_ptr<ui::TableViewCell> TVLChoseContactsViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLChoseContactsCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLChoseContactsCellReuseIdentifer));
  // When nothing can be dequeued, a new cell is built at the table's width.
  if (!cell) cell = TVLChoseContactsCell::fromNib(tableView->bounds().width());
  bool results = isResults(tableView);
  const base::Value& row =
      base::element(results ? *searchResultArray_ : *contactsArray_, indexPath.row);
  std::string userID = base::stringValue(row, "userID");
  std::weak_ptr<TVLChoseContactsViewController> weak = selfAs<TVLChoseContactsViewController>();
  // The block captures this row's ID and index path; a reused cell gets a new block on each call.
  cell->setCheckBlock([weak, userID, results, indexPath] {
    if (auto screen = weak.lock()) screen->toggle(userID, results, indexPath);
  });
  cell->setData(row);
  return cell;
}

std::optional<double> TVLChoseContactsViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLChoseContactsCell::kHeight;
}

std::optional<double> TVLChoseContactsViewController::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  // The header and footer are kept at 0.01 points, so the sections take practically no space.
  return 0.01;
}

std::optional<double> TVLChoseContactsViewController::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}
