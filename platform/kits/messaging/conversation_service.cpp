/*
 * Keeps the device's conversations and messages in the session's store and tells registered blocks
 * of changes on the main thread, each task holding the service weakly. A conversation id carries
 * its kind as a prefix ("p:" a person, "t:" a tribe, anything else custom), and ensureConversation
 * builds and saves a missing conversation from that prefix. receive stores one incoming message
 * and updates its conversation's latest content and unread count; announce then recounts the total
 * and hands the batch to the hooks. markAsRead, setCustomConversation and removeConversation
 * recount at once, while receive leaves the recount to announce. Session start and end both bump
 * the flush generation, and an end fails every pending send with a not-signed-in error.
 */
#include "platform/kits/messaging/conversation_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/kits/messaging/setting_service.h"

namespace kits::messaging {
namespace {

std::string personConversationId(const std::string& personId) {
  return "p:" + personId;
}
std::string tribeConversationId(const std::string& tribeId) {
  return "t:" + tribeId;
}

// Empty both when the key is absent and when its value is not a string, so callers test emptiness
// for either case.
std::string textOf(const base::Value& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

// Conversations.

Conversation ConversationService::ensureConversation(const std::string& conversationId) {
  // A stored conversation is returned untouched; only a new one takes its kind and peer from the
  // prefix, e.g. "t:42" gives a tribe with peerId "42" and "x" a custom one with an empty peerId.
  if (auto existing = session_->store->conversation(conversationId)) return *existing;
  Conversation c;
  c.conversationId = conversationId;
  if (conversationId.starts_with("p:")) {
    c.kind = ConversationKind::kPerson;
    c.peerId = conversationId.substr(2);
  } else if (conversationId.starts_with("t:")) {
    c.kind = ConversationKind::kTribe;
    c.peerId = conversationId.substr(2);
  } else {
    c.kind = ConversationKind::kCustom;
  }
  session_->store->saveConversation(c);
  return c;
}

std::optional<Conversation> ConversationService::fetchOrCreatePersonConversation(
    const Person& person) {
  // Nothing is created or saved when the session is not open or the person has no id.
  if (!session_->isOpen() || person.personId().empty()) return std::nullopt;
  return ensureConversation(personConversationId(person.personId()));
}

std::optional<Conversation> ConversationService::fetchOrCreateTribeConversation(
    const Tribe& tribe) {
  if (!session_->isOpen() || tribe.tribeId.empty()) return std::nullopt;
  return ensureConversation(tribeConversationId(tribe.tribeId));
}

std::optional<Conversation> ConversationService::fetchCustomConversation(
    const std::string& conversationId) {
  // Ids outside the custom prefix give null, so setCustomConversation can only rewrite custom
  // conversations.
  if (!session_->isOpen() || !conversationId.starts_with(kCustomConversationPrefix)) {
    return std::nullopt;
  }
  return ensureConversation(conversationId);
}

std::optional<Conversation> ConversationService::conversationById(
    const std::string& conversationId) {
  if (!session_->isOpen()) return std::nullopt;
  return session_->store->conversation(conversationId);
}

std::vector<Conversation> ConversationService::conversations() {
  // Needs only a store, where the lookups above need an open session.
  if (!session_->hasStore()) return {};
  return session_->store->conversations();
}

void ConversationService::markAsRead(const std::string& conversationId) {
  if (!session_->hasStore()) return;
  auto c = session_->store->conversation(conversationId);
  // A missing or already-read conversation is neither saved nor recounted.
  if (!c || c->unreadCount == 0) return;
  c->unreadCount = 0;
  session_->store->saveConversation(*c);
  recountUnread();
}

void ConversationService::setCustomConversation(const std::string& conversationId, long unreadCount,
                                                const std::string& latestContent,
                                                double latestTime) {
  auto c = fetchCustomConversation(conversationId);
  if (!c) return;
  // Negative counts are clamped, e.g. -3 is stored as 0.
  c->unreadCount = std::max(0L, unreadCount);
  c->latestContent = latestContent;
  c->latestTime = latestTime;
  session_->store->saveConversation(*c);
  recountUnread();
}

void ConversationService::removeConversation(const std::string& conversationId) {
  // Before the sign-in too: it is the device's copy that goes, and the relay keeps none.
  if (!session_->hasStore()) return;
  // The recount runs even when nothing was removed; the removed blocks hear only of a real
  // removal, later on the main thread.
  bool removed = session_->store->removeConversation(conversationId);
  recountUnread();
  if (!removed) return;
  base::dispatchMain([weak = weak_from_this(), conversationId] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& block : self->removedBlocks_.blocks()) block(conversationId);
  });
}

void ConversationService::removeMessage(const std::string& messageId) {
  if (!session_->hasStore()) return;
  auto& store = *session_->store;
  // Read before removal because its conversation and time are needed once it is gone.
  auto removed = store.message(messageId);
  store.removeMessage(messageId);
  if (!removed) return;
  // The conversation's latest message went: the one before it is the latest now, or none is.
  // A custom conversation's latest is what the application set.
  auto c = store.conversation(removed->conversationId);
  // A removed message older than the kept latest time leaves the latest alone, e.g. latest at 100
  // and removing one at 90.
  if (!c || c->kind == ConversationKind::kCustom || removed->time < c->latestTime) return;
  // One message with no before-id is asked for; with none left, the latest content becomes empty
  // and its time zero.
  auto latest = store.messages(c->conversationId, "", 1);
  c->latestContent = latest.empty() ? "" : latest.back().body.summaryText();
  c->latestTime = latest.empty() ? 0 : latest.back().time;
  store.saveConversation(*c);
}

bool ConversationService::isMuted(const Conversation& conversation) {
  // Only a tribe can be muted, and only when its receive setting equals kTribeReceiveNotHeard.
  return conversation.kind == ConversationKind::kTribe &&
         internal::tribeReceiveValue(*session_, conversation.peerId) == kTribeReceiveNotHeard;
}

void ConversationService::recountUnread() {
  if (!session_->hasStore()) return;
  long total = 0;
  for (const auto& c : session_->store->conversations()) {
    // A muted tribe keeps its own count but is left out of the total, e.g. 3 unread with a person
    // and 5 in a muted tribe give 3.
    if (!isMuted(c)) total += c.unreadCount;
  }
  setTotalUnreadCount(total);
}

void ConversationService::addUnreadCountChangedBlock(UnreadCountBlock block, const std::string& key,
                                                     int priority) {
  unreadBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeUnreadCountChangedBlockForKey(const std::string& key) {
  unreadBlocks_.remove(key);
}

void ConversationService::setTotalUnreadCount(long count) {
  // An unchanged total runs no block; totalUnread_ changes at once, and the blocks get the count
  // captured here.
  if (count == totalUnread_) return;
  totalUnread_ = count;
  base::dispatchMain([weak = weak_from_this(), count] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& block : self->unreadBlocks_.blocks()) block(count);
  });
}

// Messages.

std::vector<Message> ConversationService::latestMessages(const std::string& conversationId,
                                                         int limit) {
  if (!session_->hasStore()) return {};
  return session_->store->messages(conversationId, "", limit);
}

void ConversationService::loadEarlierMessages(const std::string& conversationId,
                                              const std::string& beforeMessageId, int count,
                                              MessagesCompletion completion) {
  std::vector<Message> found;
  bool more = false;
  if (session_->hasStore() && count > 0) {
    found = session_->store->messages(conversationId, beforeMessageId, count + 1);
    // One more than count is asked for to learn whether earlier messages remain; e.g. count 20 and
    // 21 found gives more true and drops the first, leaving 20. No store or count zero gives an
    // empty list and false, yet the completion still runs.
    more = static_cast<int>(found.size()) > count;
    if (more) found.erase(found.begin());
  }
  if (!completion) return;
  base::dispatchMain([completion = std::move(completion), found = std::move(found), more] {
    completion(found, more);
  });
}

std::optional<Message> ConversationService::message(const std::string& messageId) {
  if (!session_->hasStore()) return std::nullopt;
  return session_->store->message(messageId);
}

// Hooks.

void ConversationService::addNewMessageBlock(NewMessageBlock block, const std::string& key,
                                             int priority) {
  newMessageBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeNewMessageBlockForKey(const std::string& key) {
  newMessageBlocks_.remove(key);
}

void ConversationService::addStoredMessageBlock(NewMessageBlock block, const std::string& key,
                                                int priority) {
  storedMessageBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeStoredMessageBlockForKey(const std::string& key) {
  storedMessageBlocks_.remove(key);
}

void ConversationService::addRemovedBlock(RemovedBlock block, const std::string& key,
                                          int priority) {
  removedBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeRemovedBlockForKey(const std::string& key) {
  removedBlocks_.remove(key);
}

void ConversationService::addStoreChangedBlock(StoreChangedBlock block, const std::string& key,
                                               int priority) {
  storeChangedBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeStoreChangedBlockForKey(const std::string& key) {
  storeChangedBlocks_.remove(key);
}

void ConversationService::addMessageLifeDelegate(std::weak_ptr<MessageLifeDelegate> delegate,
                                                 int priority) {
  auto target = delegate.lock();
  // Drops expired entries and any earlier entry for the same delegate, so adding again only
  // changes its priority; an already expired delegate is not added.
  std::erase_if(lifeDelegates_, [&](const auto& entry) {
    auto held = entry.second.lock();
    return !held || held == target;
  });
  if (target) lifeDelegates_.emplace_back(priority, std::move(delegate));
}

// What the core hands over.

void ConversationService::sessionStarted() {
  ++flushGeneration_;
  flushing_ = false;
  // Both session edges bump flushGeneration_ and clear flushing_ alike; here the total is then
  // counted from the new session's store.
  recountUnread();
  tribeSystem_->sessionChanged();
}

void ConversationService::storeReadied() {
  recountUnread();
}

void ConversationService::storeChanged() {
  // A sign-in closes one store and opens another in the same turn: one telling covers both.
  if (storeChangeAnnounced_) return;
  // The flag stays set until the queued task runs, so further calls in the same turn queue
  // nothing; it is cleared before the blocks run, so a change made by a block is told again.
  storeChangeAnnounced_ = true;
  base::dispatchMain([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->storeChangeAnnounced_ = false;
    for (const auto& block : self->storeChangedBlocks_.blocks()) block();
  });
}

void ConversationService::sessionEnded() {
  ++flushGeneration_;
  flushing_ = false;
  // Pending sends are moved out and the member emptied before any completion runs, so a send
  // queued by a completion is not failed by this loop; each completion gets a message holding only
  // its id and the sending status.
  auto pending = std::move(pendingSends_);
  pendingSends_.clear();
  for (auto& [id, completion] : pending) {
    Message queued;
    queued.messageId = id;
    queued.status = MessageStatus::kSending;
    complete(std::move(completion), internal::serviceError(kServiceErrorNotSignedIn), queued);
  }
  // Forced to zero rather than recounted, with no session left to count.
  setTotalUnreadCount(0);
  tribeSystem_->sessionChanged();
}

std::optional<Message> ConversationService::receive(const base::Value& value) {
  if (!session_->isOpen() || !value.is_object()) return std::nullopt;
  auto body = value.contains("body") ? MessageBody::fromValue(value["body"]) : std::nullopt;
  std::string id = textOf(value, "id");
  std::string from = textOf(value, "from");
  std::string tribe = textOf(value, "tribe");
  std::string to = textOf(value, "to");
  // A message is dropped unless it has a body, an id, a sender and either a tribe or a recipient.
  if (!body || id.empty() || from.empty() || (tribe.empty() && to.empty())) return std::nullopt;
  // Sent before the person dissolved or left the tribe, whose conversation went with it.
  if (!tribe.empty() && session_->tribesLeft.contains(tribe)) return std::nullopt;
  const std::string& me = session_->person->personId();
  Message m;
  m.messageId = id;
  m.senderId = from;
  m.outgoing = from == me;
  // A person conversation is keyed by the other side: "b" for a message from me to "b" and for one
  // from "b" to me; a tribe, when present, wins.
  m.conversationId =
      tribe.empty() ? personConversationId(m.outgoing ? to : from) : tribeConversationId(tribe);
  // A missing or non-numeric time takes the current clock.
  m.time = value.contains("time") && value["time"].is_number() ? value["time"].get<double>()
                                                               : base::now();
  m.body = *body;
  m.status = m.outgoing ? MessageStatus::kSent : MessageStatus::kReceived;
  auto& store = *session_->store;
  // A refused insert is a duplicate: the conversation is not touched, so its unread count is not
  // raised twice.
  if (!store.insertMessage(m)) return std::nullopt;  // already here
  Conversation c = ensureConversation(m.conversationId);
  // Only a message at or after the kept latest time becomes the latest, so an older one arriving
  // late does not replace it; an equal time does.
  if (m.time >= c.latestTime) {
    c.latestContent = m.body.summaryText();
    c.latestTime = m.time;
  }
  // Outgoing messages never raise the unread count.
  if (!m.outgoing) ++c.unreadCount;
  store.saveConversation(c);
  return m;
}

void ConversationService::announce(const std::vector<Message>& messages) {
  // The recount runs even for an empty batch.
  recountUnread();
  if (messages.empty()) return;
  std::vector<Message> heard;
  for (const auto& m : messages) {
    // A message whose conversation is gone, or that arrives with the session closed, is left out
    // of the heard list but still reaches the stored-message blocks.
    auto c = session_->isOpen() ? session_->store->conversation(m.conversationId) : std::nullopt;
    if (c && !isMuted(*c)) heard.push_back(m);
  }
  base::dispatchMain([weak = weak_from_this(), messages, heard = std::move(heard)] {
    auto self = weak.lock();
    if (!self) return;
    // Stored-message blocks get every message, muted tribes' included; new-message blocks get only
    // the heard ones, and run not at all when there are none.
    for (const auto& block : self->storedMessageBlocks_.blocks()) block(messages);
    if (heard.empty()) return;
    for (const auto& block : self->newMessageBlocks_.blocks()) block(heard);
  });
}

}  // namespace kits::messaging
