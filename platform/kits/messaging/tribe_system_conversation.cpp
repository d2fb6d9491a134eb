/*
 * Keeps tribe system messages in the session's message store under one fixed conversation id, with
 * two store settings holding the unread count and the running message number. loadMoreMessages
 * pages backward from the earliest loaded message and puts the results in front, receive stores a
 * new notice and appends it, and sessionChanged empties the window. Each of them then calls
 * report, which posts the reset or change block to the main loop. Every read gives 0 or "" while
 * the session is not open.
 */
#include "platform/kits/messaging/tribe_system_conversation.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"

namespace kits::messaging {
namespace {

// Stored under this id; neither a one-to-one, a tribe nor a custom id.
constexpr const char* kConversationId = "s:tribe";
// Store settings: the unread count and the number of the last message made.
constexpr const char* kUnreadKey = "tribe_system.unread";
constexpr const char* kLastNumberKey = "tribe_system.last";

// Missing text gives 0, and so does text std::stol rejects (invalid or out of range), so counting
// starts again from 0. Text with leading digits, such as "12x", still reads as 12.
long storedNumber(internal::MessageStore& store, const char* key) {
  auto text = store.setting(key);
  if (!text) return 0;
  try {
    return std::stol(*text);
  } catch (const std::exception&) {
    return 0;  // damaged: counts as none
  }
}

}  // namespace

long TribeSystemConversation::unreadCount() {
  return session_->isOpen() ? storedNumber(*session_->store, kUnreadKey) : 0;
}

std::string TribeSystemConversation::latestMessageContent() {
  if (!session_->isOpen()) return "";
  // The same query loadMoreMessages makes for an empty window, limited to one message, so back()
  // is the latest one.
  auto latest = session_->store->messages(kConversationId, "", 1);
  return latest.empty() ? "" : latest.back().body.summaryText();
}

double TribeSystemConversation::latestMessageTime() {
  if (!session_->isOpen()) return 0;
  auto latest = session_->store->messages(kConversationId, "", 1);
  return latest.empty() ? 0 : latest.back().time;
}

void TribeSystemConversation::loadMoreMessages(int count, LoadCompletion completion) {
  bool wasEmpty = loaded_.empty();
  bool more = false;
  if (session_->isOpen() && count > 0) {
    std::string before = wasEmpty ? "" : loaded_.front().messageId;
    // Asks for one more than wanted to learn whether earlier ones remain. For example, count 20
    // with 21 found sets more and drops the earliest result, so 20 are prepended and the window
    // stays oldest first.
    auto found = session_->store->messages(kConversationId, before, count + 1);
    more = static_cast<int>(found.size()) > count;
    if (more) found.erase(found.begin());
    loaded_.insert(loaded_.begin(), found.begin(), found.end());
  }
  // A load into an empty window reports a reset, any other load a change. It reports even when the
  // session is closed or count is not positive; the completion is posted after this report.
  report(wasEmpty);
  if (!completion) return;
  base::dispatchMain([completion = std::move(completion), more] { completion(more); });
}

void TribeSystemConversation::sessionChanged() {
  // The loaded messages belong to the old session, so the window is emptied and watchers get a
  // reset.
  loaded_.clear();
  report(true);
}

void TribeSystemConversation::receive(const std::string& content, double time) {
  if (!session_->isOpen()) return;
  auto& store = *session_->store;
  // The next number after the stored one: with a stored 4 the id becomes "s:tribe:5". The number
  // is saved before the insert, so a failed insert still uses it up and its id is never reused.
  long number = storedNumber(store, kLastNumberKey) + 1;
  Message m;
  m.messageId = std::string(kConversationId) + ":" + std::to_string(number);
  m.conversationId = kConversationId;
  m.time = time;
  m.body = MessageBody::makeNotice(content);
  m.status = MessageStatus::kReceived;
  store.setSetting(kLastNumberKey, std::to_string(number));
  if (!store.insertMessage(m)) return;
  // unreadCount reads the stored count again (the session was checked open above) and adds one.
  store.setSetting(kUnreadKey, std::to_string(unreadCount() + 1));
  loaded_.push_back(m);
  report(false);
}

void TribeSystemConversation::report(bool reset) {
  // The weak reference keeps a queued report from calling into a destroyed conversation. The block
  // is chosen when the task runs, so whichever block is set at that moment is called.
  base::dispatchMain([weak = weak_from_this(), reset] {
    auto self = weak.lock();
    if (!self) return;
    auto block = reset ? self->resetBlock_ : self->changeBlock_;
    if (block) block();
  });
}

}  // namespace kits::messaging
