/*
 * The conversation screen. It shows one conversation's messages as a table of time rows and bubble
 * rows above an input view, sends text, pictures and custom messages through the
 * ConversationService, and follows stored arrivals, reconnections and tribe renames. messages_
 * holds the shown messages oldest first. rebuildRows turns it into rows_, which the table's
 * data-source methods read. reloadList rebuilds and reloads only while the screen is on screen,
 * then layOutTextInSight lays out bubble text near the visible area and corrects the offset so
 * that what is seen stays put. View models, bubble sizes and pictures are cached by message id and
 * dropped when a message or a hook changes.
 */
#include "platform/kits/messaging/conversation_view_controller.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/messaging/input_plugin.h"
#include "platform/kits/messaging/kit_screens.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/kits/messaging/time_text.h"
#include "platform/kits/refresh/refresh_normal_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"

namespace kits::messaging {
namespace {
// The notice raised for any failed send, and the reason line for error codes not matched below.
constexpr const char* kSendFailedNotice = "消息发送失败";

// The line under a failed message: what the relay or the network said.
std::string failureReasonText(int code) {
  // Picks the reason line kept in failureReasons_ for a failed send's error code; any other code
  // gets the general notice.
  switch (code) {
    case kServiceErrorTooLarge:
      return "消息太长，未能发送";
    case kServiceErrorBlacklisted:
      return "对方已拒收你的消息";
    case kServiceErrorNoAnswer:
      return "网络不通，未能发送";
    default:
      return kSendFailedNotice;
  }
}

// The screen's root view: the list above the input view, whose height may change.
class ScreenView : public ui::View {
 public:
  using ui::View::View;
  // Set by loadView to call layoutContent. It is copied into a local before the call, so
  // reassigning it during the call leaves the running block intact.
  std::function<void()> onLayout;
  void layoutSubviews() override {
    ui::View::layoutSubviews();
    if (auto block = onLayout) block();
  }
};
}  // namespace

ConversationViewController::ConversationViewController() = default;

// Unregisters the service, login and tribe blocks kept under hookKey(). Those blocks hold the
// screen only weakly, so a late call finds nothing to lock.
ConversationViewController::~ConversationViewController() {
  stopListening();
}

// Returns the first conversation screen in nav's stack whose conversation has this id, or nullptr
// when nav is null or none matches.
std::shared_ptr<ui::ViewController> ConversationViewController::findOpen(
    const std::shared_ptr<ui::NavigationController>& nav, const std::string& conversationId) {
  if (!nav) return nullptr;
  for (const auto& controller : nav->viewControllers()) {
    auto screen = std::dynamic_pointer_cast<ConversationViewController>(controller);
    if (screen && screen->conversation().conversationId == conversationId) return screen;
  }
  return nullptr;
}

void ConversationViewController::popTo(const std::shared_ptr<ui::NavigationController>& nav,
                                       const std::shared_ptr<ui::ViewController>& controller,
                                       bool animated) {
  nav->popToViewController(controller, animated);
}

void ConversationViewController::push(const std::shared_ptr<ui::NavigationController>& nav,
                                      const std::shared_ptr<ui::ViewController>& controller,
                                      bool animated) {
  // A null navigation controller pushes nothing.
  if (nav) nav->pushViewController(controller, animated);
}

ScreenPtr ConversationViewController::self() {
  // This screen as its own type, cast from the base controller's shared pointer; the screen must
  // be owned by a shared_ptr for this to work.
  return std::static_pointer_cast<ConversationViewController>(sharedController());
}

std::shared_ptr<ConversationService> ConversationViewController::service() const {
  // Null without a kit; every caller checks the result before using it.
  return kit_ ? kit_->core()->conversationService() : nullptr;
}

std::string ConversationViewController::hookKey() const {
  // The key comes from the object's address, so two screens on one conversation register separate
  // blocks, and stopListening removes only its own.
  return "ConversationViewController:" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

void ConversationViewController::loadView() {
  // The starting frame is only a placeholder: autoresizing and layoutContent give the real sizes.
  auto root = std::make_shared<ScreenView>(ui::Rect(0, 0, 320, 480));
  root->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
  // Without a kit, the default skin's background is used.
  root->setBackgroundColor(kit_ ? kit_->skin().background : KitSkin{}.background);
  background_ = std::make_shared<ui::ImageView>(root->bounds());
  background_->setContentMode(ui::ContentMode::ScaleAspectFill);
  background_->setAutoresizingMask(root->autoresizingMask());
  root->addSubview(background_);
  // Placed by layoutContent() alone, which sees the height it had and keeps its end in sight.
  table_ = std::make_shared<ui::TableView>(root->bounds());
  table_->setBackgroundColor(ui::Color::clearColor());
  table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table_->setAllowsSelection(false);
  root->addSubview(table_);
  inputView_ = std::make_shared<MessageInputView>();
  root->addSubview(inputView_);
  // Weak capture, because the screen owns its root view and a strong capture would keep both
  // alive.
  root->onLayout = [weak = std::weak_ptr(self())] {
    if (auto screen = weak.lock()) screen->layoutContent();
  };
  setView(root);
}

namespace {
// The offset that shows the end of the list.
double endOffset(const ui::TableView& table) {
  // The largest useful offset. For example, content 1000 tall, bottom inset 0 and a table 600 tall
  // give 400. Content 300 tall gives -300, which is clamped to minus the top inset, so a short
  // list stays at its top.
  double bottom =
      table.contentSize().height + table.contentInset().bottom - table.bounds().height();
  return std::max(-table.contentInset().top, bottom);
}
}  // namespace

void ConversationViewController::layoutContent() {
  auto root = viewIfLoaded();
  if (!root || !inputView_) return;
  double width = root->bounds().width(), height = root->bounds().height();
  double input = inputView_->preferredHeight();
  // The input view is pinned to the bottom at its preferred height, and the table takes what is
  // left, never less than zero.
  inputView_->setFrame(ui::Rect(0, height - input, width, input));
  // A list showing its end goes on showing it when it gets shorter or taller (a bar coming back
  // over the screen as a pushed page leaves), as it does for a new message.
  bool atEnd = table_->contentOffset().y >= endOffset(*table_) - 0.5;
  double before = table_->bounds().height();
  table_->setFrame(ui::Rect(0, 0, width, std::max(0.0, height - input)));
  // The list scrolls only when its height really changed and it has rows to show.
  if (atEnd && table_->bounds().height() != before && !rows_.empty()) {
    table_->setContentOffset({0, endOffset(*table_)});
  }
}

const std::shared_ptr<MessageInputView>& ConversationViewController::messageInputView() {
  // Loads the view first, so plugins can be added before the screen is shown.
  loadViewIfNeeded();
  return inputView_;
}

void ConversationViewController::addDefaultPlugins() {
  // messageInputView() has loaded the view, so inputView_ is set for the next line.
  messageInputView()->addPlugin(makePhotoPlugin());
  inputView_->addPlugin(makeCameraPlugin());
}

void ConversationViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
  inputView_->setOwner(self());
  inputView_->setSendTextBlock([weak = std::weak_ptr(self())](const std::string& text) {
    if (auto screen = weak.lock()) screen->sendText(text);
  });
  // A taller or shorter input view re-places the list and scrolls to its end.
  inputView_->setHeightBlock([weak = std::weak_ptr(self())](double) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->layoutContent();
    screen->reloadList(true);
  });
  table_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));
  // Pulling the list down asks for the page before the oldest message shown.
  setRefreshHeader(*table_,
                   RefreshNormalHeader::headerWithRefreshingBlock([weak = std::weak_ptr(self())] {
                     if (auto screen = weak.lock()) screen->loadEarlierMessages();
                   }));
  if (auto conversations = service()) {
    // The service's first page is read once, before listening starts, so later arrivals are merged
    // onto it by upsert.
    messages_ = conversations->latestMessages(conversation_.conversationId, kFirstPage);
    // A full page means earlier messages may exist. With a page of 20, twenty returned sets
    // hasEarlier_ and twelve clears it.
    hasEarlier_ = messages_.size() == static_cast<size_t>(kFirstPage);
  }
  startListening();
  loadTitle();
  reloadList(true);
}

void ConversationViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Each appearance marks the conversation read. It also reloads, since reloadList did nothing
  // while the screen was hidden.
  if (auto conversations = service()) conversations->markAsRead(conversation_.conversationId);
  reloadList(true);
}

void ConversationViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
}

void ConversationViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
}

std::shared_ptr<ui::Image> ConversationViewController::backgroundImage() const {
  return background_ ? background_->image() : nullptr;
}

void ConversationViewController::setBackgroundImage(std::shared_ptr<ui::Image> image) {
  // Loads the view so that background_ exists before the image is set.
  loadViewIfNeeded();
  background_->setImage(std::move(image));
}

void ConversationViewController::setViewModelHook(ViewModelHook hook) {
  viewModelHook_ = std::move(hook);
  // Drops every cached view model (an empty id means all), so each row is rebuilt through the new
  // hook; the list is reloaded without scrolling.
  dropViewModels();
  if (isViewLoaded()) reloadList(false);
}

void ConversationViewController::setBubbleHook(BubbleHook hook) {
  bubbleHook_ = std::move(hook);
  // Sizes measured with the old bubbles no longer hold.
  bubbleSizes_.clear();
  if (isViewLoaded()) reloadList(false);
}

// --- Messages in and out.

void ConversationViewController::startListening() {
  auto conversations = service();
  // Registers once. Without a service nothing is registered and listening_ stays false, so
  // stopListening has nothing to remove.
  if (listening_ || !conversations) return;
  listening_ = true;
  // The stored-message blocks hear a muted tribe's messages too, so this screen shows them even
  // though they do not alert.
  conversations->addStoredMessageBlock(
      [weak = std::weak_ptr(self())](const std::vector<Message>& arrived) {
        auto screen = weak.lock();
        if (!screen) return;
        bool mine = false;
        for (const auto& m : arrived) {
          // Only this conversation's messages are merged, each at the list's end.
          if (m.conversationId != screen->conversation_.conversationId) continue;
          screen->upsert(m, true);
          mine = true;
        }
        // Arrivals are marked read only while the screen is on screen; those that come while it is
        // hidden stay unread until viewWillAppear.
        if (mine && screen->isOnScreen()) {
          screen->service()->markAsRead(screen->conversation_.conversationId);
        }
      },
      hookKey(), 1);
  // Names and pictures that could not be had while the relay was away are asked again once it
  // answers (signed in, or the line back).
  kit_->core()->loginService()->addConnectionStatusChangedBlock(
      [weak = std::weak_ptr(self())](ConnectionStatus status) {
        auto screen = weak.lock();
        if (!screen || status != ConnectionStatus::kConnected) return;
        // Iterates over a copy, because fetchProfile inserts into unsettled_ and its answer can
        // erase from it.
        for (const auto& personId : std::set(screen->unsettled_)) {
          screen->fetchProfile(personId, true);
        }
      },
      hookKey(), 1);
  // The title follows a rename, here or by another member.
  if (conversation_.kind != ConversationKind::kTribe) return;
  kit_->core()->tribeService()->addRenamedBlock(
      [weak = std::weak_ptr(self())](const TribeEvent& event) {
        auto screen = weak.lock();
        if (screen && event.tribeId == screen->conversation_.peerId) screen->loadTitle();
      },
      hookKey(), 1);
}

void ConversationViewController::stopListening() {
  if (!listening_) return;
  listening_ = false;
  if (auto conversations = service()) conversations->removeStoredMessageBlockForKey(hookKey());
  // The login and tribe blocks can only be reached through the kit.
  if (!kit_) return;
  kit_->core()->loginService()->removeConnectionStatusChangedBlockForKey(hookKey());
  kit_->core()->tribeService()->removeRenamedBlockForKey(hookKey());
}

std::optional<Message> ConversationViewController::messageWithId(
    const std::string& messageId) const {
  // Looks in the shown list first, then in the store, which may hold messages not yet loaded. A
  // stored message of another conversation gives nullopt.
  for (const auto& m : messages_)
    if (m.messageId == messageId) return m;
  if (auto conversations = service()) {
    auto m = conversations->message(messageId);
    if (m && m->conversationId == conversation_.conversationId) return m;
  }
  return std::nullopt;
}

void ConversationViewController::fetchFullPicture(const std::string& messageId,
                                                  ConversationService::ProgressBlock progress,
                                                  ConversationService::DataCompletion completion) {
  if (auto conversations = service()) {
    conversations->fetchFullPicture(messageId, std::move(progress), std::move(completion));
  }
}

ConversationViewController::SendCompletion ConversationViewController::finishSend(
    SendCompletion completion) {
  // Wraps the caller's completion. It records the failure reason, refreshes the row from the store
  // (which holds the final status) and raises the notice. The caller's completion still runs after
  // the screen is gone.
  return [weak = std::weak_ptr(self()), completion](const Error& error, const Message& message) {
    if (auto screen = weak.lock()) {
      // A completion without a message id has no row to refresh, but a failure still raises the
      // notice.
      if (!message.messageId.empty()) {
        if (error.code != 0)
          screen->failureReasons_[message.messageId] = failureReasonText(error.code);
        // The stored copy is preferred; the completion's copy is used when the store has none.
        auto stored = screen->service()->message(message.messageId);
        // The latest message's reason line grows its row: keep it in sight.
        bool latest =
            !screen->messages_.empty() && screen->messages_.back().messageId == message.messageId;
        // Scrolls only when the latest message failed, so its reason line comes into sight.
        screen->upsert(stored.value_or(message), error.code != 0 && latest);
      }
      if (error.code != 0) screen->notice(kSendFailedNotice);
    }
    if (completion) completion(error, message);
  };
}

// The service stores a new message as sending before its send call returns, and the completion
// comes on a later turn. So the conversation's latest message here is the one just queued, and it
// shows at once.
void ConversationViewController::afterQueued() {
  auto conversations = service();
  if (!conversations) return;
  auto latest = conversations->latestMessages(conversation_.conversationId, 1);
  if (!latest.empty()) upsert(latest.back(), true);
}

void ConversationViewController::sendText(const std::string& text, SendCompletion completion) {
  auto conversations = service();
  if (!conversations) return;
  conversations->sendText(conversation_.conversationId, text, base::Value(),
                          finishSend(std::move(completion)));
  afterQueued();
}

void ConversationViewController::sendPicture(const std::shared_ptr<ui::Image>& image,
                                             SendCompletion completion) {
  // JPEG has no transparency: a picture with transparent pixels (an emoticon) goes as PNG.
  std::vector<uint8_t> data;
  // JPEG at quality 0.75 for opaque pictures. A null image sends empty data.
  if (image) data = image->bitmap().isOpaque() ? image->jpegData(0.75) : image->pngData();
  sendImageData(std::string(data.begin(), data.end()), std::move(completion));
}

void ConversationViewController::sendImageData(const std::string& data, SendCompletion completion) {
  auto conversations = service();
  if (!conversations) return;
  // Kind 0, not 1, so the service does not keep the original size.
  conversations->sendPicture(conversation_.conversationId, data, 0,
                             finishSend(std::move(completion)));
  afterQueued();
}

void ConversationViewController::sendCustomMessage(const std::string& content,
                                                   const std::string& summary,
                                                   ConversationService::ProgressBlock progress,
                                                   SendCompletion completion) {
  auto conversations = service();
  if (!conversations) return;
  // Reports only the start; nothing on this path reports later progress.
  if (progress) progress(0);
  conversations->sendMessage(conversation_.conversationId,
                             MessageBody::makeCustom(content, summary), base::Value(),
                             finishSend(std::move(completion)));
  afterQueued();
}

void ConversationViewController::resendMessage(const std::string& messageId) {
  auto conversations = service();
  if (!conversations) return;
  auto m = messageWithId(messageId);
  // Only a failed message is resent; any other id is ignored.
  if (!m || m->status != MessageStatus::kFailed) return;
  // The row shows sending, without its old reason, before the service answers.
  m->status = MessageStatus::kSending;
  failureReasons_.erase(messageId);
  upsert(*m, false);
  // There is no caller completion; finishSend still refreshes the row and raises a notice on
  // failure.
  conversations->resendMessage(messageId, finishSend(nullptr));
}

void ConversationViewController::loadEarlierMessages() {
  auto header = refreshHeader(*table_);
  auto conversations = service();
  // The refresh ends at once when there is nothing to do: no service, a load already running, an
  // empty list, or no earlier messages.
  if (!conversations || loadingEarlier_ || messages_.empty() || !hasEarlier_) {
    if (header) header->endRefreshing();
    return;
  }
  loadingEarlier_ = true;
  conversations->loadEarlierMessages(
      conversation_.conversationId, messages_.front().messageId, kEarlierPage,
      [weak = std::weak_ptr(self())](const std::vector<Message>& earlier, bool hasMore) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->loadingEarlier_ = false;
        screen->hasEarlier_ = hasMore;
        std::vector<Message> merged;
        // Skips messages already shown, such as ones merged by upsert while the load ran.
        for (const auto& m : earlier) {
          if (!screen->messageWithIdShown(m.messageId)) merged.push_back(m);
        }
        // The height and offset are taken before the reload. For example, height 1000 and offset
        // 50, with earlier rows adding 400, give a new offset of 450.
        double before = screen->table_->contentSize().height;
        double offset = screen->table_->contentOffset().y;
        merged.insert(merged.end(), screen->messages_.begin(), screen->messages_.end());
        screen->messages_ = std::move(merged);
        screen->reloadList(false);
        // The rows seen before stay where they were.
        double grown = screen->table_->contentSize().height - before;
        screen->table_->setContentOffset({0, offset + grown});
        if (auto h = refreshHeader(*screen->table_)) h->endRefreshing();
      });
}

bool ConversationViewController::messageWithIdShown(const std::string& messageId) const {
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const Message& m) { return m.messageId == messageId; });
}

void ConversationViewController::upsert(const Message& message, bool scrollToEnd) {
  // Matches by id. A known message is replaced where it stands; a new one is appended, since
  // arrivals are the newest.
  auto it = std::find_if(messages_.begin(), messages_.end(),
                         [&](const Message& m) { return m.messageId == message.messageId; });
  if (it != messages_.end()) {
    *it = message;
  } else {
    messages_.push_back(message);
  }
  // Drops only this message's view model and size, so its bubble is rebuilt with the new status or
  // content.
  dropViewModels(message.messageId);
  if (isViewLoaded()) reloadList(scrollToEnd);
}

void ConversationViewController::rebuildRows() {
  // Puts a time row before the first message and before each message that comes kTimeGap or more
  // after the previous one. With a gap of 300, times 100, 130 and 500 give time, message, message,
  // time, message. Rows index into messages_, so rows_ must be rebuilt before the table reads it
  // after any change.
  rows_.clear();
  double last = -1;
  for (size_t i = 0; i < messages_.size(); ++i) {
    double t = messages_[i].time;
    // last < 0 only for the first message. A time row's message index is 0 and is never read.
    if (last < 0 || t - last >= kTimeGap) rows_.push_back(Row{true, t, 0});
    rows_.push_back(Row{false, t, i});
    last = t;
  }
}

void ConversationViewController::reloadList(bool scrollToEnd) {
  // Hidden (not yet shown, or beneath a page pushed over it), the list is read again when the
  // screen appears.
  if (!table_ || !isOnScreen()) return;
  rebuildRows();
  table_->reloadData();
  if (scrollToEnd && !rows_.empty()) {
    // Lays out first, so the content size reflects the new rows before the end offset is taken.
    view()->layoutIfNeeded();
    table_->setContentOffset({0, endOffset(*table_)});
  }
  layOutTextInSight();
}

void ConversationViewController::layOutTextInSight() {
  // layingOutText_ stops re-entry, since setting the offset below calls scrollViewDidScroll, which
  // comes back here.
  if (!table_ || layingOutText_) return;
  layingOutText_ = true;
  // A few rounds at most: text laid out lower than estimated brings more of it into sight.
  for (int round = 0; round < 4; ++round) {
    table_->layoutIfNeeded();
    // Starts each round from the bounds as they are after the previous round's offset change.
    ui::Rect seen = table_->bounds();
    // A screen beyond each edge too, so that text is laid out before it comes into sight and
    // what is seen never moves.
    ui::Rect around = seen.insetBy(0, -seen.height());
    // Whether the end was shown is taken before any bubble changes height.
    bool atEnd = seen.minY() >= endOffset(*table_) - 0.5;
    double movedAbove = 0;
    bool changed = false;
    for (const auto& cell : table_->visibleCells()) {
      auto row = std::dynamic_pointer_cast<MessageCell>(cell);
      if (!row || !row->bubble()) continue;
      BaseBubbleChatView& bubble = *row->bubble();
      // As the row placed it: drawing too lays out what it shows, and that counts here.
      double before = bubble.bounds().height();
      // The top of the visible area in the bubble's coordinates. layOutText returns how much of
      // its height change lies above that point.
      double anchor = table_->convertPointToView({0, seen.minY()}, &bubble).y;
      double above = bubble.layOutText(table_->convertRectToView(around, &bubble), anchor);
      ui::Size size = bubble.contentSize();
      double after = size.height;
      if (after == before) continue;
      changed = true;
      // The new size is cached so that heightForRowAtIndexPath returns it.
      if (bubble.viewModel()) bubbleSizes_[bubble.viewModel()->message().messageId] = size;
      // A row wholly above what is seen moved it by all its change.
      movedAbove += anchor >= before ? after - before : above;
    }
    if (!changed) break;
    double offset = seen.minY();
    // An empty update makes the table ask for row heights again without reloading its cells.
    table_->beginUpdates();
    table_->endUpdates();
    // A list at its end stays at the new end; otherwise the offset moves by the change above, so
    // the rows seen do not move.
    table_->setContentOffset({0, atEnd ? endOffset(*table_) : offset + movedAbove});
  }
  layingOutText_ = false;
}

void ConversationViewController::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>&) {
  // Each scroll lays out the text coming into the widened band around the visible area.
  layOutTextInSight();
}

// --- Bubbles.

std::shared_ptr<BubbleViewModel> ConversationViewController::viewModelFor(const Message& message) {
  // A reference into the map: a new id creates an empty entry, which is filled below and kept.
  auto& kept = viewModels_[message.messageId];
  if (kept) return kept;
  // The hook may return null, and then the kit's own model is made.
  if (viewModelHook_) kept = viewModelHook_(message);
  if (!kept) {
    kept = std::make_shared<BubbleViewModel>(message);
    kept->setBodyCustomised(message.body.kind == MessageBody::Kind::kCustom);
  }
  // A bubble makes its text anew when the message's text is not the one laid out.
  if (auto dropped = droppedTexts_.extract(message.messageId); dropped && !kept->bubbleText()) {
    kept->setBubbleText(std::move(dropped.mapped()));
  }
  return kept;
}

void ConversationViewController::dropViewModels(const std::string& messageId) {
  // An empty id drops every model; otherwise only that id's model. Laid-out text is kept in
  // droppedTexts_ so that a rebuilt model can reuse it.
  for (auto it = viewModels_.begin(); it != viewModels_.end();) {
    if (!messageId.empty() && it->first != messageId) {
      ++it;
      continue;
    }
    if (it->second && it->second->bubbleText()) droppedTexts_[it->first] = it->second->bubbleText();
    it = viewModels_.erase(it);
  }
  if (messageId.empty()) {
    bubbleSizes_.clear();
  } else {
    bubbleSizes_.erase(messageId);
  }
}

ui::Size ConversationViewController::bubbleSizeFor(const Message& message) {
  // The cached size, or a bubble built only to measure it.
  auto kept = bubbleSizes_.find(message.messageId);
  if (kept != bubbleSizes_.end()) return kept->second;
  ui::Size size = bubbleFor(message)->contentSize();
  bubbleSizes_[message.messageId] = size;
  return size;
}

std::shared_ptr<BaseBubbleChatView> ConversationViewController::bubbleFor(const Message& message) {
  auto model = viewModelFor(message);
  std::shared_ptr<BaseBubbleChatView> bubble;
  // The application's hook may supply the bubble; on null, the kit makes one.
  if (bubbleHook_) bubble = bubbleHook_(model);
  if (!bubble) bubble = makeKitBubble(model);
  bubble->setScreen(self());
  bubble->setViewModel(model);
  return bubble;
}

void ConversationViewController::fetchProfile(const std::string& personId, bool again) {
  // Each person is asked for once unless `again` is set, as the reconnection block does.
  if (!kit_ || (profiles_.count(personId) && !again)) return;
  auto contacts = kit_->core()->contactService();
  // What the device kept shows until an answer comes, or when none can come.
  if (!profiles_.count(personId)) {
    // The device's stored profile, or an empty item, shows until an answer comes.
    profiles_[personId] =
        contacts->storedProfile(Person(personId, kit_->appKey())).value_or(ProfileItem{});
  }
  // The person stays unsettled until a successful answer with a whole picture, so a reconnection
  // asks again.
  unsettled_.insert(personId);
  auto done = [weak = std::weak_ptr(self()), personId](bool success, const ProfileItem& item) {
    auto screen = weak.lock();
    if (!screen) return;
    // A failed answer keeps what was shown.
    if (!success && !screen->profiles_[personId].displayName.empty()) return;
    screen->profiles_[personId] = item;
    if (success && hasWholePicture(item)) screen->unsettled_.erase(personId);
    if (personId == screen->conversation_.peerId) screen->showPersonTitle();
    screen->reloadList(false);
  };
  contacts->fetchProfile(Person(personId, kit_->appKey()), kit_->profileCacheExpiry(), nullptr,
                         done);
}

void ConversationViewController::showPersonTitle() {
  if (conversation_.kind != ConversationKind::kPerson) return;
  auto it = profiles_.find(conversation_.peerId);
  bool named = it != profiles_.end() && !it->second.displayName.empty();
  // The peer's id stands in until a name is known.
  setTitle(named ? it->second.displayName : conversation_.peerId);
}

std::string ConversationViewController::senderName(const Message& message) {
  // Only incoming messages in a tribe show a sender name.
  if (conversation_.kind != ConversationKind::kTribe || message.outgoing || !kit_) return "";
  auto member = kit_->core()->tribeService()->localMember(conversation_.peerId,
                                                          Person(message.senderId, kit_->appKey()));
  // The tribe nickname comes first, then the profile name, then the sender's id.
  if (member && !member->nickname.empty()) return member->nickname;
  fetchProfile(message.senderId);
  const auto& name = profiles_[message.senderId].displayName;
  return name.empty() ? message.senderId : name;
}

std::shared_ptr<ui::Image> ConversationViewController::senderAvatar(const Message& message) {
  if (message.senderId.empty()) return nullptr;
  fetchProfile(message.senderId);
  const auto& bytes = profiles_[message.senderId].avatarImage;
  // Decoded at scale 2 through the shared image cache; no bytes means no avatar.
  return bytes.empty() ? nullptr : ImageCache::sharedImageCache().imageWithData(bytes, 2);
}

void ConversationViewController::loadTitle() {
  if (!kit_) return;
  const auto& core = *kit_->core();
  if (conversation_.kind == ConversationKind::kPerson) {
    fetchProfile(conversation_.peerId);
    showPersonTitle();
    return;
  }
  if (conversation_.kind != ConversationKind::kTribe) return;
  Tribe tribe = core.tribeService()
                    ->localTribe(conversation_.peerId)
                    .value_or(Tribe{conversation_.peerId, "", "", ""});
  if (!tribe.name.empty()) {
    setTitle(tribe.name);
  } else if (auto kept = core.contactService()->storedTribeProfile(tribe.tribeId)) {
    setTitle(kept->displayName);
  }
  // The first block only updates the title. The second also keeps the tribe avatar and ignores its
  // success flag.
  core.contactService()->fetchTribeProfile(
      tribe,
      [weak = std::weak_ptr(self())](const ProfileItem& item) {
        auto screen = weak.lock();
        if (screen && !item.displayName.empty()) screen->setTitle(item.displayName);
      },
      [weak = std::weak_ptr(self())](bool, const ProfileItem& item) {
        auto screen = weak.lock();
        if (!screen) return;
        if (!item.displayName.empty()) screen->setTitle(item.displayName);
        if (!item.avatarImage.empty()) {
          screen->tribeAvatar_ = ImageCache::sharedImageCache().imageWithData(item.avatarImage, 2);
        }
      });
}

std::shared_ptr<ui::Image> ConversationViewController::pictureForMessage(const Message& message) {
  auto it = pictures_.find(message.messageId);
  if (it != pictures_.end()) return it->second;
  // An empty entry marks a fetch in flight, so rebuilding rows does not start another. A failed
  // fetch leaves it empty and is not retried on this screen.
  pictures_[message.messageId] = nullptr;
  fetchFullPicture(message.messageId, nullptr,
                   [weak = std::weak_ptr(self()), id = message.messageId](const Error& error,
                                                                          const std::string& data) {
                     auto screen = weak.lock();
                     if (!screen || error.code != 0) return;
                     auto image = ui::Image::imageWithData(data, 2);
                     if (!image) return;  // an undecodable picture keeps its grey frame
                     screen->pictures_[id] = image;
                     // The bubble is measured again, now with the picture.
                     screen->bubbleSizes_.erase(id);
                     screen->reloadList(false);
                   });
  return nullptr;
}

// --- Taps.

void ConversationViewController::notice(const std::string& text) {
  // Without a kit or its notice block, the notice is dropped.
  if (kit_ && kit_->noticeBlock()) kit_->noticeBlock()(self(), text);
}

void ConversationViewController::openProfile(const Message& message) {
  if (!kit_ || !kit_->openProfileBlock() || message.senderId.empty()) return;
  kit_->openProfileBlock()(Person(message.senderId, kit_->appKey()), self());
}

void ConversationViewController::openLinks(const std::vector<std::string>& links) {
  if (links.empty() || !kit_) return;
  // The application's link block is preferred; otherwise the kit's web page opens.
  auto open = [weak = std::weak_ptr(self())](const std::string& link) {
    auto screen = weak.lock();
    if (!screen) return;
    if (screen->kit_->openLinkBlock()) {
      screen->kit_->openLinkBlock()(link, screen);
    } else {
      screen->openKitWebPage(link);
    }
  };
  // One link opens directly; several are offered in an action sheet with a cancel button.
  if (links.size() == 1) return open(links.front());
  auto sheet = ui::AlertController::alertControllerWithTitle(std::nullopt, std::nullopt,
                                                             ui::AlertControllerStyle::ActionSheet);
  for (const auto& link : links) {
    sheet->addAction(ui::AlertAction::actionWithTitle(link, ui::AlertActionStyle::Default,
                                                      [open, link](const auto&) { open(link); }));
  }
  sheet->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertActionStyle::Cancel, nullptr));
  presentViewController(sheet, true);
}

void ConversationViewController::previewPicture(const Message& message,
                                                const std::shared_ptr<ui::View>& tappedView) {
  if (!kit_) return;
  // The application's preview block replaces the kit's image browser.
  if (kit_->previewPictureBlock()) {
    kit_->previewPictureBlock()(message, conversation_, PictureTapContext{self(), tappedView});
    return;
  }
  openKitImageBrowser(message, tappedView);
}

void ConversationViewController::openKitWebPage(const std::string& link) {
  auto page = std::make_shared<KitWebPageController>(link, kit_);
  // Pushed when there is a navigation controller, presented otherwise.
  if (auto nav = navigationController()) {
    nav->pushViewController(page, true);
  } else {
    presentViewController(page, true);
  }
}

void ConversationViewController::openKitImageBrowser(const Message& message,
                                                     const std::shared_ptr<ui::View>& tappedView) {
  showKitImageBrowser(message, conversation_, navigationController(), tappedView, kit_, self());
}

void ConversationViewController::showMenuForMessage(const std::string& messageId) {
  auto message = messageWithId(messageId);
  if (!message) return;
  std::vector<MenuItem> items;
  // Copy is offered only for text messages.
  if (message->body.kind == MessageBody::Kind::kText) {
    items.push_back({"复制", [](const std::string& id, const ScreenPtr& screen) {
                       if (auto m = screen->messageWithId(id)) {
                         ui::Pasteboard::generalPasteboard()->setString(m->body.text);
                       }
                     }});
  }
  // Delete takes the message off the device, drops its view model and removes its row.
  items.push_back({"删除", [](const std::string& id, const ScreenPtr& screen) {
                     screen->service()->removeMessage(id);
                     screen->viewModels_.erase(id);
                     std::erase_if(screen->messages_,
                                   [&](const Message& m) { return m.messageId == id; });
                     screen->reloadList(false);
                   }});
  if (menuBlock_) {
    // The application's items follow the kit's.
    for (auto& item : menuBlock_(*message)) items.push_back(std::move(item));
  }
  auto sheet = ui::AlertController::alertControllerWithTitle(std::nullopt, std::nullopt,
                                                             ui::AlertControllerStyle::ActionSheet);
  for (const auto& item : items) {
    sheet->addAction(ui::AlertAction::actionWithTitle(
        item.title, ui::AlertActionStyle::Default,
        [weak = std::weak_ptr(self()), action = item.action, messageId](const auto&) {
          auto screen = weak.lock();
          if (screen && action) action(messageId, screen);
        }));
  }
  sheet->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertActionStyle::Cancel, nullptr));
  presentViewController(sheet, true);
}

std::shared_ptr<MessageCell> ConversationViewController::cellForMessage(
    const std::string& messageId) {
  // Finds the row of the message and asks the table for its cell. Time rows and unknown ids give
  // nullptr.
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].isTime || messages_[rows_[r].message].messageId != messageId) continue;
    return std::dynamic_pointer_cast<MessageCell>(
        table_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(static_cast<long>(r), 0)));
  }
  return nullptr;
}

// --- Table.

std::string ConversationViewController::failureReasonFor(const Message& message) const {
  // Only failed messages show a reason.
  if (message.status != MessageStatus::kFailed) return "";
  auto it = failureReasons_.find(message.messageId);
  return it == failureReasons_.end() ? "" : it->second;
}

long ConversationViewController::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                       long) {
  return static_cast<long>(rows_.size());
}

std::shared_ptr<ui::TableViewCell> ConversationViewController::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // at() throws for a row beyond rows_, so rows_ must match what the table was last told.
  const Row& row = rows_.at(static_cast<size_t>(indexPath.row));
  if (row.isTime) {
    auto cell = std::dynamic_pointer_cast<TimeSeparatorCell>(
        tableView->dequeueReusableCellWithIdentifier("time"));
    if (!cell) cell = std::make_shared<TimeSeparatorCell>();
    cell->show(messageTimeText(row.time), kit_.get());
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MessageCell>(
      tableView->dequeueReusableCellWithIdentifier("message"));
  if (!cell) cell = std::make_shared<MessageCell>();
  const Message& message = messages_[row.message];
  // The bubble comes from the cached view model, and the name and avatar may start a profile
  // fetch.
  cell->show(bubbleFor(message), senderName(message), senderAvatar(message), kit_.get());
  cell->setFailureReason(failureReasonFor(message));
  std::weak_ptr<ConversationViewController> weak = self();
  std::string id = message.messageId;
  // The tap blocks capture the id, not the message, and look it up on tap, so a resend acts on the
  // current status.
  cell->onAvatarTap = [weak, id] {
    auto screen = weak.lock();
    if (!screen) return;
    if (auto m = screen->messageWithId(id)) screen->openProfile(*m);
  };
  cell->onFailedTap = [weak, id] {
    if (auto screen = weak.lock()) screen->resendMessage(id);
  };
  cell->onBubbleLongPress = [weak, id] {
    if (auto screen = weak.lock()) screen->showMenuForMessage(id);
  };
  return cell;
}

std::optional<double> ConversationViewController::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath& indexPath) {
  const Row& row = rows_.at(static_cast<size_t>(indexPath.row));
  // Time rows have a fixed height.
  if (row.isTime) return TimeSeparatorCell::kHeight;
  const Message& message = messages_[row.message];
  // The height comes from the cached bubble size, plus room for a name line, the notice style and
  // a reason line.
  return MessageCell::heightFor(bubbleSizeFor(message), !senderName(message).empty(),
                                message.body.kind == MessageBody::Kind::kNotice,
                                !failureReasonFor(message).empty());
}

}  // namespace kits::messaging
