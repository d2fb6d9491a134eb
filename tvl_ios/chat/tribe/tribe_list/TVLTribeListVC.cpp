/*
 * Shows the tribes the signed-in user belongs to, using two parallel lists: tribeIDAry_ holds the
 * IDs sent in the avatar request, and tribeAvatarAry_ holds the row records the table draws. A
 * load, whether of the kit's local tribes on appearance or the server's on pull-down, goes through
 * showTribes, which rebuilds both lists in the same order, reloads the table and then asks for
 * avatars. TVLMergeTribeAvatars folds those avatars into the rows. While the screen is shown, four
 * kit hooks keyed by description() keep the rows in step by deleting or inserting single rows, and
 * disappearing or destruction removes those hooks.
 */
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/shared/TVLGroupEndpoint.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListViewCell.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

using kits::messaging::Tribe;
using kits::messaging::TribeEvent;

// The same priority is passed to all four hook registrations in addTribeCallbackBlocks.
constexpr int kHookPriority = 1;

// Each new row starts with an empty "groupImg". TVLMergeTribeAvatars fills it in once the avatar
// answer arrives.
base::Value rowRecord(const std::string& id, const std::string& name) {
  return {{"groupID", id}, {"groupName", name}, {"groupImg", ""}};
}

}  // namespace

// Each row is copied in the loop, so `rows` is left unchanged. Its "groupImg" is always
// overwritten, by a linear search of `groups` for its ID. For example, rows [{A}, {B}] and groups
// [{B, "b.png"}] give A "" and B "b.png". If `groups` is not an array, every image becomes "". If
// `rows` is not an array, the result is an empty array.
base::Value TVLMergeTribeAvatars(const base::Value& rows, const base::Value& groups) {
  base::Value merged = base::Value::array();
  if (!rows.is_array()) return merged;
  for (base::Value row : rows) {
    const std::string id = base::stringValue(row, "groupID");
    std::string image;
    if (groups.is_array()) {
      auto named = std::find_if(groups.begin(), groups.end(), [&id](const base::Value& group) {
        return base::stringValue(group, "groupID") == id;
      });
      if (named != groups.end()) image = base::stringValue(*named, "groupImg");
    }
    row["groupImg"] = image;
    merged.push_back(std::move(row));
  }
  return merged;
}

// The rows start as an empty array, so numberOfRowsInSection can return 0 before any load.
TVLTribeListVC::TVLTribeListVC()
    : tribeAvatarAry_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

// Uses the same weak service pointer that viewDidDisappear uses, so nothing is removed if that
// service is already gone.
TVLTribeListVC::~TVLTribeListVC() {
  removeTribeCallbackBlocks();
}

// The key is built from the object's address, so two live screens never share a key. All four
// hooks are added and removed under it.
std::string TVLTribeListVC::description() const {
  return "<TVLTribeListVC: " + std::to_string(reinterpret_cast<uintptr_t>(this)) + ">";
}

// Every caller checks for null, because there is no service without a messaging kit.
std::shared_ptr<kits::messaging::TribeService> TVLTribeListVC::tribeService() const {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  return kit ? kit->core()->tribeService() : nullptr;
}

// Returns false when there is no kit or nobody is signed in.
bool TVLTribeListVC::isMe(const kits::messaging::Person& person) const {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit) return false;
  const auto& me = kit->core()->loginService()->currentLoginedPerson();
  return me && *me == person;
}

// --- Life cycle.

void TVLTribeListVC::viewDidLoad() {
  // Order matters: the properties and the navigation bar come before loadBaseUI, which builds the
  // table below the bar.
  TVLBaseViewController::viewDidLoad();
  initalizedProperty();
  setupNavigationBar();
  loadBaseUI();
}

// The list is reloaded and the hooks added on each appearance. viewDidDisappear removes the hooks,
// so they run only while the screen is shown.
void TVLTribeListVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  loadData();
  addTribeCallbackBlocks();
}

void TVLTribeListVC::viewDidDisappear(bool animated) {
  TVLBaseViewController::viewDidDisappear(animated);
  removeTribeCallbackBlocks();
}

void TVLTribeListVC::initalizedProperty() {
  getAvatar_ = std::make_shared<TVLGetGroupAvatar>();
  tribeIDAry_.clear();
  *tribeAvatarAry_ = base::Value::array();
}

void TVLTribeListVC::setupNavigationBar() {
  createNavBarViewTitle("群组", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}

// The table sits under the navigation bar and fills the rest of the view. Its pull-down calls
// refreshData through a weak pointer, so the block does not keep the screen alive.
void TVLTribeListVC::loadBaseUI() {
  std::weak_ptr<TVLTribeListVC> weak = selfAs<TVLTribeListVC>();
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, view()->bounds().height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setDataSource(weak.lock());
  myTableView_->setDelegate(weak.lock());
  myTableView_->setHeadRefresh([weak] {
    if (auto screen = weak.lock()) screen->refreshData();
  });
  view()->addSubview(myTableView_);
}

// --- The kit's events.

void TVLTribeListVC::addTribeCallbackBlocks() {
  // The service is remembered even when it is null, so a later removal finds nothing to unhook.
  auto tribes = tribeService();
  hookedTribes_ = tribes;
  if (!tribes) return;
  std::weak_ptr<TVLTribeListVC> weak = selfAs<TVLTribeListVC>();
  // Being expelled or a disband drops the row whoever the event names. Leaving and joining act
  // only when the event's person is the signed-in user.
  auto removeRow = [weak](const TribeEvent& event) {
    if (auto screen = weak.lock()) screen->deleteTribeFromTableViewWithTribeID(event.tribeId);
  };
  tribes->addExpelledBlock(removeRow, description(), kHookPriority);
  tribes->addDisbandedBlock(removeRow, description(), kHookPriority);
  tribes->addMemberLeftBlock(
      [weak](const TribeEvent& event) {
        auto screen = weak.lock();
        if (screen && screen->isMe(event.person)) {
          screen->deleteTribeFromTableViewWithTribeID(event.tribeId);
        }
      },
      description(), kHookPriority);
  tribes->addMemberJoinedBlock(
      [weak](const TribeEvent& event) {
        auto screen = weak.lock();
        if (screen && screen->isMe(event.person)) {
          screen->insertTribeToTableViewWithTribeID(event.tribeId);
        }
      },
      description(), kHookPriority);
}

// Removes all four hooks by the same key that addTribeCallbackBlocks used.
void TVLTribeListVC::removeTribeCallbackBlocks() {
  // The service the hooks went to: the facade may be going away with the screen.
  auto tribes = hookedTribes_.lock();
  if (!tribes) return;
  tribes->removeExpelledBlockForKey(description());
  tribes->removeMemberJoinedBlockForKey(description());
  tribes->removeMemberLeftBlockForKey(description());
  tribes->removeDisbandedBlockForKey(description());
}

// --- Loading.

void TVLTribeListVC::showTribes(const std::vector<Tribe>& tribes) {
  // Both lists are rebuilt together, so index i refers to the same tribe in each. The table
  // reloads at once with names only, and images follow when getTribesAvatar answers.
  tribeIDAry_.clear();
  *tribeAvatarAry_ = base::Value::array();
  for (const Tribe& tribe : tribes) {
    tribeIDAry_.push_back(tribe.tribeId);
    tribeAvatarAry_->push_back(rowRecord(tribe.tribeId, tribe.name));
  }
  myTableView_->reloadData();
  getTribesAvatar();
}

// With no service or no local tribes, the "nothing found" view (type 3) is shown. showTribes is
// not called in that case, so the lists keep their earlier rows.
void TVLTribeListVC::loadData() {
  auto tribes = tribeService();
  std::vector<Tribe> local = tribes ? tribes->localTribes() : std::vector<Tribe>();
  if (local.empty()) {
    showExceptionViewType(3, nullptr);
    return;
  }
  hiddenExceptionView();
  showTribes(local);
}

// Without a kit or a login, the pull-down just ends.
void TVLTribeListVC::refreshData() {
  const auto& kit = TVLChatKit::sharedInstance()->messagingKit();
  if (!kit || !kit->core()->loginService()->isCurrentLogined()) {
    myTableView_->downRefresh();
    return;
  }
  // The answer keeps the screen until it has run.
  auto screen = selfAs<TVLTribeListVC>();
  kit->core()->tribeService()->fetchAllTribes(
      [screen](const std::vector<Tribe>& tribes, const kits::Error& error) {
        // An empty answer is handled before the error code is checked. So an empty failed fetch
        // shows type 3, not the failure hint.
        if (tribes.empty()) {
          screen->myTableView_->downRefresh();
          screen->showExceptionViewType(3, nullptr);
          return;
        }
        screen->hiddenExceptionView();
        screen->myTableView_->downRefresh();
        // A failed fetch with tribes hides the exception view and shows the hint, but keeps the
        // current rows.
        if (error.code != 0) {
          ::chatShowHint(*screen->view(), "获取群列表失败");
          return;
        }
        screen->showTribes(tribes);
      });
}

// The request carries every ID in tribeIDAry_. On success, the answer is merged into the rows as
// they are when it arrives, so rows added or removed in the meantime keep their places. A failure
// leaves the images as they were.
void TVLTribeListVC::getTribesAvatar() {
  std::weak_ptr<TVLTribeListVC> weak = selfAs<TVLTribeListVC>();
  getAvatar_->getTribeAvatars(
      TVLJoinedGroupIDs(tribeIDAry_), [weak](bool success, const base::Value& groups) {
        auto screen = weak.lock();
        if (!screen || !success) return;
        *screen->tribeAvatarAry_ = TVLMergeTribeAvatars(*screen->tribeAvatarAry_, groups);
        screen->myTableView_->reloadData();
      });
}

// The row's index is taken before the erase, because it is needed for the delete animation. Both
// lists shrink before deleteRowsAtIndexPaths, so the count the table reads next is one smaller. An
// empty or unlisted ID changes nothing.
void TVLTribeListVC::deleteTribeFromTableViewWithTribeID(const std::string& tribeID) {
  if (tribeID.empty()) return;
  auto& rows = *tribeAvatarAry_;
  auto at = std::find_if(rows.begin(), rows.end(), [&tribeID](const base::Value& row) {
    return row.is_object() && base::stringValue(row, "groupID") == tribeID;
  });
  if (at == rows.end()) return;
  long index = at - rows.begin();
  rows.erase(at);
  std::erase(tribeIDAry_, tribeID);
  getTribesAvatar();
  myTableView_->deleteRowsAtIndexPaths({ui::IndexPath::indexPathForRow(index, 0)},
                                       ui::TableViewRowAnimation::Automatic);
}

// Only a tribe the kit holds locally is added, and an ID that is already listed is ignored. The
// row is appended: with 3 rows, the push makes 4 and row 3 is inserted.
void TVLTribeListVC::insertTribeToTableViewWithTribeID(const std::string& tribeID) {
  auto tribes = tribeService();
  auto tribe = tribes ? tribes->localTribe(tribeID) : std::nullopt;
  if (!tribe) return;
  auto& rows = *tribeAvatarAry_;
  bool listed = std::any_of(rows.begin(), rows.end(), [&tribeID](const base::Value& row) {
    return base::stringValue(row, "groupID") == tribeID;
  });
  if (listed) return;
  rows.push_back(rowRecord(tribeID, tribe->name));
  tribeIDAry_.push_back(tribeID);
  getTribesAvatar();
  hiddenExceptionView();
  myTableView_->insertRowsAtIndexPaths(
      {ui::IndexPath::indexPathForRow(static_cast<long>(rows.size()) - 1, 0)},
      ui::TableViewRowAnimation::Automatic);
}

// --- The table.

long TVLTribeListVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  // One row for each record in tribeAvatarAry_.
  return static_cast<long>(tribeAvatarAry_->size());
}

// A cell is dequeued or else built at the table's width. Its image loads from "groupImg", showing
// kDefaultTribeIcon until the load finishes.
std::shared_ptr<ui::TableViewCell> TVLTribeListVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLTribeListViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLTribeListViewCellReuseIdentifer));
  if (!cell) cell = TVLTribeListViewCell::fromNib(tableView->bounds().width());
  const base::Value& row = base::element(*tribeAvatarAry_, indexPath.row);
  cell->tribeNameLabel()->setText(base::stringValue(row, "groupName"));
  kits::setImageWithURL(cell->tribeImageView(), base::stringValue(row, "groupImg"),
                        ui::Image::imageNamed(kDefaultTribeIcon));
  return cell;
}

// Every row has the cell's fixed height of 80 points.
std::optional<double> TVLTribeListVC::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                              const ui::IndexPath&) {
  return TVLTribeListViewCell::kHeight;
}

// Headers and footers get a near-zero height rather than none.
std::optional<double> TVLTribeListVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::optional<double> TVLTribeListVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

void TVLTribeListVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                             const ui::IndexPath& indexPath) {
  // The row's ID is looked up again in the kit, so the tribe that opens is the kit's current one.
  auto tribes = tribeService();
  if (!tribes) return;
  std::string id = base::stringValue(base::element(*tribeAvatarAry_, indexPath.row), "groupID");
  // A tribe the kit no longer holds opens nothing.
  auto tribe = tribes->localTribe(id);
  if (!tribe) return;
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*tribe,
                                                                        navigationController());
}
