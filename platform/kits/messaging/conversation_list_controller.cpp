/*
 * Drives the conversation list screen: a table of conversations newest first, narrowed by the
 * search text, with names and avatars from the contact service. all_ holds every conversation
 * sorted, and shown_ is the filtered subset the table rows index. names_ holds fetched profiles by
 * conversation id; unsettled_ marks those lacking a whole profile, askedTribeNames_ the tribe name
 * each question was asked with, badges_ each row's last drawn unread state. viewDidLoad wires the
 * table and search delegates, registers service hooks under hookKey(), then reloads. Hooks that
 * fire while hidden only set behind_, and the next appearance or conversations() call reloads.
 */
#include "platform/kits/messaging/conversation_list_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/messaging/kit_skin.h"
#include "platform/kits/messaging/time_text.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/search_bar.h"

namespace kits::messaging {
namespace {

// Avatar side in the cell; it also places the separator inset and the badge.
constexpr double kAvatarSide = 48;
const ui::Color kBadgeRed(0.96, 0.26, 0.21);

// Plain byte substring match: case-sensitive, with no normalisation.
bool containsText(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// --- Cell.

ConversationCell::ConversationCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "conversation"),
      avatar_(std::make_shared<ui::ImageView>()),
      name_(std::make_shared<ui::Label>()),
      content_(std::make_shared<ui::Label>()),
      time_(std::make_shared<ui::Label>()),
      badge_(std::make_shared<ui::Label>()),
      mute_(std::make_shared<ui::ImageView>(kitImage("conversation_muted"))) {
  avatar_->setClipsToBounds(true);
  avatar_->setBackgroundColor(ui::Color(0.78, 0.8, 0.84));
  name_->setFont(ui::Font::systemFontOfSize(16));
  content_->setFont(ui::Font::systemFontOfSize(13));
  content_->setTextColor(ui::Color(0.55, 0.55, 0.57));
  time_->setFont(ui::Font::systemFontOfSize(11));
  time_->setTextColor(ui::Color(0.65, 0.65, 0.67));
  time_->setTextAlignment(ui::TextAlignment::Right);
  badge_->setFont(ui::Font::systemFontOfSize(11));
  badge_->setTextColor(ui::Color::whiteColor());
  badge_->setTextAlignment(ui::TextAlignment::Center);
  badge_->setBackgroundColor(kBadgeRed);
  badge_->setClipsToBounds(true);
  // All six subviews are added once here; show and layoutSubviews only change them.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatar_, name_, content_,
                                                                           time_, badge_, mute_}) {
    contentView()->addSubview(view);
  }
}

void ConversationCell::show(const std::string& name, const std::string& content,
                            const std::string& time, long unread, bool muted,
                            const std::shared_ptr<ui::Image>& avatar, const MessagingKit* kit) {
  name_->setText(name);
  content_->setText(content);
  time_->setText(time);
  avatar_->setImage(avatar);
  // Corner radius and content mode change only when a kit is given; with none, a reused cell keeps
  // its previous settings.
  if (kit) {
    avatar_->layer().setCornerRadius(kit->avatarCornerRadius());
    avatar_->setContentMode(kit->avatarContentMode());
  }
  // Hidden for zero or negative counts. Text: 5 gives "5", 120 gives "99+", muted gives "", which
  // layoutSubviews draws as a dot.
  badge_->setHidden(unread <= 0);
  // A muted tribe's unread messages show as a dot, without a count.
  badge_->setText(muted ? "" : unread > 99 ? "99+" : std::to_string(unread));
  mute_->setHidden(!muted);
  // The badge's frame depends on its new text.
  setNeedsLayout();
}

void ConversationCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  double width = contentView()->bounds().width();
  // Everything is placed relative to the centred avatar; a 70-point row gives top 11.
  double top = (bounds().height() - kAvatarSide) / 2;
  avatar_->setFrame(ui::Rect(12, top, kAvatarSide, kAvatarSide));
  // Text column start: 12 margin + 48 avatar + 10 gap = 70.
  double left = 12 + kAvatarSide + 10;
  // Time sits right-aligned in a 100-point box 12 from the edge; the name's width leaves 116 for
  // it.
  time_->setFrame(ui::Rect(width - 112, top + 2, 100, 16));
  name_->setFrame(ui::Rect(left, top + 1, width - left - 116, 22));
  content_->setFrame(ui::Rect(left, top + 27, width - left - 36, 18));
  mute_->setFrame(ui::Rect(width - 28, top + 29, 16, 16));
  // Empty text draws a 10-point dot on the avatar's top-right corner. Otherwise a pill at least 18
  // wide, text width plus 10, centred on the avatar's right edge: text 13.2 gives 24 wide at x 48.
  if (badge_->text().empty()) {
    badge_->setFrame(ui::Rect(12 + kAvatarSide - 6, top - 4, 10, 10));
    badge_->layer().setCornerRadius(5);
  } else {
    double w = std::max(18.0, std::ceil(badge_->sizeThatFits({60, 18}).width) + 10);
    badge_->setFrame(ui::Rect(12 + kAvatarSide - w / 2, top - 6, w, 18));
    badge_->layer().setCornerRadius(9);
  }
}

// --- Controller.

// Filters the list as the search text changes (search_bar.h stays out of the header: its bar
// style clashes with the navigation bar's).
class ConversationListController::SearchListener : public ui::SearchBarDelegate {
 public:
  // Held weakly; once the list is gone, text changes do nothing.
  explicit SearchListener(std::weak_ptr<ConversationListController> list)
      : list_(std::move(list)) {}
  void textDidChange(const std::shared_ptr<ui::SearchBar>&, const std::string&) override {
    // Any change refilters the whole list.
    if (auto list = list_.lock()) list->applyFilter();
  }

 private:
  std::weak_ptr<ConversationListController> list_;
};

std::shared_ptr<ConversationListController> ConversationListController::makeListWithKit(
    std::shared_ptr<MessagingKit> kit, DidSelectBlock didSelect) {
  auto list = makeControllerWithKit(std::move(kit));
  list->setDidSelectItemBlock(std::move(didSelect));
  return list;
}

ConversationListController::ConversationListController() = default;

// Hooks are removed only if startListening registered them, all under the same key.
ConversationListController::~ConversationListController() {
  if (!listening_ || !kit_) return;
  auto conversations = kit_->core()->conversationService();
  conversations->removeStoredMessageBlockForKey(hookKey());
  conversations->removeRemovedBlockForKey(hookKey());
  conversations->removeStoreChangedBlockForKey(hookKey());
  conversations->removeUnreadCountChangedBlockForKey(hookKey());
  kit_->core()->loginService()->removeConnectionStatusChangedBlockForKey(hookKey());
}

// Built from the object's address, so distinct for each live list; registration and removal must
// use the same key.
std::string ConversationListController::hookKey() const {
  return "ConversationListController:" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

// The root starts at 320 by 480 and follows its container through autoresizing; the search bar is
// the table's header.
void ConversationListController::loadView() {
  auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
  root->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
  root->setBackgroundColor(ui::Color::whiteColor());
  table_ = std::make_shared<ui::TableView>(root->bounds());
  table_->setAutoresizingMask(root->autoresizingMask());
  table_->setSeparatorInset({0, 12 + kAvatarSide + 10, 0, 0});
  searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect(0, 0, root->bounds().width(), 44));
  searchBar_->setPlaceholder("搜索");
  table_->setTableHeaderView(searchBar_);
  root->addSubview(table_);
  setView(root);
}

void ConversationListController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // The controller is its own data source and delegate, set before hooks start and before the
  // first reload.
  auto self = std::static_pointer_cast<ConversationListController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  searchListener_ = std::make_shared<SearchListener>(self);
  searchBar_->setDelegate(searchListener_);
  startListening();
  reload();
}

// Each appearance rebuilds, covering any hook skipped while hidden.
void ConversationListController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  reload();
}

// Loads the view first, so table_ exists even when asked before the screen shows.
const std::shared_ptr<ui::TableView>& ConversationListController::tableView() {
  loadViewIfNeeded();
  return table_;
}

const std::shared_ptr<ui::SearchBar>& ConversationListController::searchBar() {
  loadViewIfNeeded();
  return searchBar_;
}

std::shared_ptr<ui::TextField> ConversationListController::searchField() {
  return searchBar()->searchField();
}

// A previous empty view is taken off screen before being replaced.
void ConversationListController::setEmptyView(std::shared_ptr<ui::View> view) {
  if (emptyView_) emptyView_->removeFromSuperview();
  emptyView_ = std::move(view);
  updateEmptyView();
}

void ConversationListController::startListening() {
  // Registers once, and only with a kit; listening_ tells the destructor to remove the hooks.
  if (listening_ || !kit_) return;
  listening_ = true;
  auto conversations = kit_->core()->conversationService();
  std::weak_ptr<ConversationListController> weak =
      std::static_pointer_cast<ConversationListController>(sharedController());
  conversations->addStoredMessageBlock(
      [weak](const std::vector<Message>& arrived) {
        auto list = weak.lock();
        // While hidden it only marks behind_; otherwise just the conversations that received
        // messages are updated.
        if (!list || list->fallBehindWhileHidden()) return;
        std::set<std::string> ids;
        for (const auto& m : arrived) ids.insert(m.conversationId);
        list->updateConversations(ids);
      },
      hookKey(), 1);
  // Removed by another screen (a tribe dissolved or left from its information, say) while this
  // list shows it.
  conversations->addRemovedBlock(
      [weak](const std::string&) {
        auto list = weak.lock();
        if (list && !list->fallBehindWhileHidden()) list->reload();
      },
      hookKey(), 1);
  // Another person signed in, or nobody is: every row may be gone, with nothing unread to say so.
  conversations->addStoreChangedBlock(
      [weak] {
        auto list = weak.lock();
        if (list && !list->fallBehindWhileHidden()) list->reload();
      },
      hookKey(), 1);
  conversations->addUnreadCountChangedBlock(
      [weak](long) {
        auto list = weak.lock();
        if (list && !list->fallBehindWhileHidden()) list->updateUnreadCounts();
      },
      hookKey(), 1);
  // Names and pictures that could not be had while the relay was away are asked again once it
  // answers (signed in, or the line back).
  kit_->core()->loginService()->addConnectionStatusChangedBlock(
      [weak](ConnectionStatus status) {
        // Not gated on visibility: unsettled names are asked again even while hidden.
        auto list = weak.lock();
        if (!list || status != ConnectionStatus::kConnected) return;
        for (const auto& c : list->all_) {
          if (list->unsettled_.count(c.conversationId)) list->fetchName(c, true);
        }
      },
      hookKey(), 1);
}

namespace {
// Stable, so conversations with equal latestTime keep their relative order.
void sortNewestFirst(std::vector<Conversation>& conversations) {
  std::stable_sort(
      conversations.begin(), conversations.end(),
      [](const Conversation& a, const Conversation& b) { return a.latestTime > b.latestTime; });
}
}  // namespace

const std::vector<Conversation>& ConversationListController::conversations() {
  // Hooks were skipped while hidden, so the list is rebuilt before being returned.
  if (behind_) reload();
  return shown_;
}

// Full rebuild. fetchName runs for every conversation, but returns early for those already known.
void ConversationListController::reload() {
  behind_ = false;
  all_ = kit_ ? kit_->core()->conversationService()->conversations() : std::vector<Conversation>{};
  sortNewestFirst(all_);
  for (const auto& c : all_) fetchName(c);
  applyFilter();
}

// Off screen this records that the list is stale and tells the hook to skip.
bool ConversationListController::fallBehindWhileHidden() {
  if (isOnScreen()) return false;
  behind_ = true;
  return true;
}

void ConversationListController::updateConversations(const std::set<std::string>& ids) {
  if (!kit_) return;
  auto service = kit_->core()->conversationService();
  std::vector<std::string> order;
  for (const auto& c : all_) order.push_back(c.conversationId);
  for (const auto& id : ids) {
    auto row = std::find_if(all_.begin(), all_.end(),
                            [&](const Conversation& c) { return c.conversationId == id; });
    std::optional<Conversation> now = service->conversationById(id);
    // An id not in the list, or gone from the service, means rows appeared or vanished, so the
    // whole list is rebuilt.
    if (row == all_.end() || !now) return reload();
    *row = std::move(*now);
    fetchName(*row);
  }
  sortNewestFirst(all_);
  bool moved = false;
  // Compares position by position with the order before; sizes match because rows were only
  // replaced.
  for (size_t i = 0; i < all_.size(); ++i) moved = moved || all_[i].conversationId != order[i];
  // A search shows what matches the new content, which may be other rows.
  if (moved || (searchBar_ && !searchBar_->text().empty())) return applyFilter();
  shown_ = all_;
  reloadRowsOf(ids);
}

// New counts are copied into both lists without reordering.
void ConversationListController::updateUnreadCounts() {
  if (!kit_) return;
  std::map<std::string, long> counts;
  for (const auto& c : kit_->core()->conversationService()->conversations()) {
    counts[c.conversationId] = c.unreadCount;
  }
  for (auto* rows : {&all_, &shown_}) {
    for (auto& c : *rows) {
      auto now = counts.find(c.conversationId);
      if (now != counts.end()) c.unreadCount = now->second;
    }
  }
  // A tribe heard again or muted changes the count too, and how its badge shows it.
  std::set<std::string> changed;
  for (const auto& c : shown_) {
    auto shown = badges_.find(c.conversationId);
    // Only rows already drawn with a different count or mute state are reloaded; undrawn rows get
    // the new values when drawn.
    if (shown != badges_.end() && shown->second != Badge{c.unreadCount, isMuted(c)}) {
      changed.insert(c.conversationId);
    }
  }
  reloadRowsOf(changed);
}

// Ids map to positions in shown_; ids not shown are ignored, and nothing is reloaded when none
// match.
void ConversationListController::reloadRowsOf(const std::set<std::string>& ids) {
  if (!table_ || ids.empty()) return;
  std::vector<ui::IndexPath> rows;
  for (size_t i = 0; i < shown_.size(); ++i) {
    if (ids.count(shown_[i].conversationId)) {
      rows.push_back(ui::IndexPath::indexPathForRow(static_cast<long>(i), 0));
    }
  }
  if (!rows.empty()) table_->reloadRowsAtIndexPaths(rows, ui::TableViewRowAnimation::None);
}

std::shared_ptr<ui::Image> ConversationListController::avatarFor(const std::string& id) {
  auto it = names_.find(id);
  // Null when no profile or no picture bytes, leaving the cell's grey background.
  if (it == names_.end() || it->second.avatarImage.empty()) return nullptr;
  return ImageCache::sharedImageCache().imageWithData(it->second.avatarImage, 2);
}

void ConversationListController::applyFilter() {
  std::string query = searchBar_ ? searchBar_->text() : "";
  shown_.clear();
  for (const auto& c : all_) {
    // Matches the displayed name or the latest content; an empty query shows everything.
    if (query.empty() || containsText(displayName(c), query) ||
        containsText(c.latestContent, query)) {
      shown_.push_back(c);
    }
  }
  if (table_) table_->reloadData();
  updateEmptyView();
}

// Tied to all_, not shown_: a search with no matches does not show the empty view.
void ConversationListController::updateEmptyView() {
  auto root = viewIfLoaded();
  if (!root || !emptyView_) return;
  if (!all_.empty()) {
    emptyView_->removeFromSuperview();
    return;
  }
  // Where the screen put it, sized as it says: the kit's list does not move it.
  if (emptyView_->superview() != root) root->addSubview(emptyView_);
}

void ConversationListController::fetchName(const Conversation& conversation, bool again) {
  if (!kit_) return;
  const auto& core = *kit_->core();
  const std::string& id = conversation.conversationId;
  std::optional<Tribe> kept;
  if (conversation.kind == ConversationKind::kTribe) {
    kept = core.tribeService()->localTribe(conversation.peerId);
  }
  // A person is asked once; a tribe again whenever the name kept for it changed (renamed here
  // or by another member), keeping what it showed until the new answer comes.
  std::string asked = kept ? kept->name : "";
  // Skipped unless forced or new. A person is asked once; a tribe asked as "A" and now kept as "B"
  // is asked again.
  auto known = askedTribeNames_.find(id);
  if (!again && names_.count(id) &&
      (!kept || (known != askedTribeNames_.end() && known->second == asked))) {
    return;
  }
  // What the device kept shows until an answer comes, or when none can come.
  if (!names_.count(id)) {
    std::optional<ProfileItem> stored =
        conversation.kind == ConversationKind::kPerson
            ? core.contactService()->storedProfile(Person(conversation.peerId, kit_->appKey()))
        : conversation.kind == ConversationKind::kTribe
            ? core.contactService()->storedTribeProfile(conversation.peerId)
            : std::nullopt;
    if (stored) names_[id] = std::move(*stored);
  }
  // Ensures an entry even when the store had none, so later calls see it as asked.
  names_.try_emplace(id);
  // Until an answer brings the whole profile.
  unsettled_.insert(id);
  // Recorded before asking, so answers to earlier questions count as stale.
  if (conversation.kind == ConversationKind::kTribe) askedTribeNames_[id] = asked;
  std::weak_ptr<ConversationListController> weak =
      std::static_pointer_cast<ConversationListController>(sharedController());
  // Only the latest question's answers count: an earlier one may come later.
  auto current = [weak, id, asked]() -> std::shared_ptr<ConversationListController> {
    auto list = weak.lock();
    if (!list) return nullptr;
    auto latest = list->askedTribeNames_.find(id);
    bool stale = latest != list->askedTribeNames_.end() && latest->second != asked;
    return stale ? nullptr : list;
  };
  auto done = [current, id](bool success, const ProfileItem& item) {
    auto list = current();
    if (!list) return;
    // A failed answer keeps what the row showed.
    if (!success && !list->names_[id].displayName.empty()) return;
    list->names_[id] = item;
    if (success && hasWholePicture(item)) {
      list->unsettled_.erase(id);
    }
    list->reloadRowsOf({id});
  };
  // Person profiles use the kit's cache expiry, with no progress block.
  if (conversation.kind == ConversationKind::kPerson) {
    core.contactService()->fetchProfile(Person(conversation.peerId, kit_->appKey()),
                                        kit_->profileCacheExpiry(), nullptr, done);
  } else if (conversation.kind == ConversationKind::kTribe) {
    // A tribe not held locally is asked about with only its id.
    Tribe tribe = kept.value_or(Tribe{conversation.peerId, "", "", ""});
    // The name comes at once, the avatar later.
    core.contactService()->fetchTribeProfile(
        tribe,
        [current, id](const ProfileItem& item) {
          auto list = current();
          // Progress updates only the name, keeping the avatar shown.
          if (!list || item.displayName.empty()) return;
          list->names_[id].displayName = item.displayName;
          list->reloadRowsOf({id});
        },
        done);
  }
}

// Fallbacks in order: fetched name, local tribe name, peer id, then conversation id. Both rows and
// the filter use this.
std::string ConversationListController::displayName(const Conversation& conversation) {
  auto it = names_.find(conversation.conversationId);
  if (it != names_.end() && !it->second.displayName.empty()) return it->second.displayName;
  if (kit_ && conversation.kind == ConversationKind::kTribe) {
    auto tribe = kit_->core()->tribeService()->localTribe(conversation.peerId);
    if (tribe && !tribe->name.empty()) return tribe->name;
  }
  return conversation.peerId.empty() ? conversation.conversationId : conversation.peerId;
}

// Only tribes whose receive setting is kTribeReceiveNotHeard count as muted.
bool ConversationListController::isMuted(const Conversation& conversation) const {
  return kit_ && conversation.kind == ConversationKind::kTribe &&
         kit_->core()->settingService()->tribeReceiveValue(conversation.peerId) ==
             kTribeReceiveNotHeard;
}

void ConversationListController::removeConversation(const std::string& conversationId) {
  if (kit_) kit_->core()->conversationService()->removeConversation(conversationId);
  // Rebuilds at once rather than waiting for the removed hook.
  reload();
}

// --- Table.

long ConversationListController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                       long) {
  return static_cast<long>(shown_.size());
}

std::shared_ptr<ui::TableViewCell> ConversationListController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  const Conversation& c = shown_.at(static_cast<size_t>(indexPath.row));
  // Records the state drawn, for updateUnreadCounts to compare.
  badges_[c.conversationId] = Badge{c.unreadCount, isMuted(c)};
  // cellFill_ may supply the cell; if it returns null the kit's cell is used. cellConfig_ runs on
  // either.
  std::shared_ptr<ui::TableViewCell> cell = cellFill_ ? cellFill_(tableView, c) : nullptr;
  if (!cell) {
    auto row = std::dynamic_pointer_cast<ConversationCell>(
        tableView->dequeueReusableCellWithIdentifier("conversation"));
    // The reuse identifier matches the one the cell registers in its constructor.
    if (!row) row = std::make_shared<ConversationCell>();
    row->show(displayName(c), c.latestContent,
              c.latestTime > 0 ? messageTimeText(c.latestTime) : "", c.unreadCount, isMuted(c),
              avatarFor(c.conversationId), kit_.get());
    cell = row;
  }
  if (cellConfig_) cellConfig_(*cell, c);
  return cell;
}

std::optional<double> ConversationListController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  // rowHeight_ overrides the fixed height for every row.
  if (rowHeight_) return rowHeight_(shown_.at(static_cast<size_t>(indexPath.row)));
  return ConversationCell::kHeight;
}

void ConversationListController::didSelectRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // The block is copied, so it survives even if it replaces didSelect_ while running.
  if (auto block = didSelect_) block(shown_.at(static_cast<size_t>(indexPath.row)));
}

std::optional<std::vector<std::shared_ptr<ui::TableViewRowAction>>>
ConversationListController::editActionsForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                         const ui::IndexPath& indexPath) {
  const Conversation& c = shown_.at(static_cast<size_t>(indexPath.row));
  // editActions_ replaces the default single destructive action entirely.
  if (editActions_) return editActions_(c);
  std::weak_ptr<ConversationListController> weak =
      std::static_pointer_cast<ConversationListController>(sharedController());
  return std::vector<std::shared_ptr<ui::TableViewRowAction>>{
      ui::TableViewRowAction::rowActionWithStyle(
          ui::TableViewRowActionStyle::Destructive, "删除",
          [weak, id = c.conversationId](const auto&, const ui::IndexPath&) {
            // Removes by the id captured when the action was made, not by row index; once the list
            // is gone it does nothing.
            if (auto list = weak.lock()) list->removeConversation(id);
          })};
}

}  // namespace kits::messaging
