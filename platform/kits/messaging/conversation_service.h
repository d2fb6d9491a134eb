// The messaging kit's conversation service: conversations and their messages, kept in the
// signed-in person's store and carried by the relay.
//
// Conversations are fetched or made one-to-one (id "p:<person>"), per tribe ("t:<tribe>"), by
// id, or as custom ones the application fills itself (ids beginning kCustomConversationPrefix).
// The tribe system messages have a conversation of their own (tribe_system_conversation.h). Each
// keeps its unread count (messages that arrived since it was marked read), latest content and time.
// The total unread count leaves out muted tribes (not heard, see setting_service.h), whose
// messages are stored without alerting: the new-message blocks do not hear them, the
// stored-message blocks hear every message stored.
//
// Sending stores the message as "sending" and puts it in the outbox, which goes out in order
// whenever the relay answers; a message the relay refuses, or that failed three times without an
// answer, becomes "failed" and can be resent. A message with the control parameter "save_only"
// is stored and never sent. Message-life delegates (highest priority first) may replace a
// message before it is sent and hear every send's result. Every completion runs exactly once on
// a later turn: signed out, it gets kServiceErrorNotSignedIn (queued messages stay queued).
// Before the sign-in of the person the kit was readied for (LoginService::preLogin), their
// messages read, are marked read and are removed as when signed in, and a send waits in the
// outbox as it does while the relay is away.
//
// Blocks are registered by key and priority (hook_list.h). Sending lives in message_sending.cpp.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/error.h"
#include "platform/kits/messaging/hook_list.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/session.h"
#include "platform/kits/messaging/tribe_system_conversation.h"

namespace kits::messaging {

class MessagingCore;
namespace testing {
void setTotalUnreadCount(long count);
}  // namespace testing

class MessageLifeDelegate {
 public:
  virtual ~MessageLifeDelegate() = default;
  // A replacement for `message` (same conversation), or nullopt to send it as it is.
  virtual std::optional<Message> willSendMessage(const Message& message) { return std::nullopt; }
  virtual void didSendMessage(const std::string& conversationId, const Message& message,
                              const Error& error) {}
};

class ConversationService : public std::enable_shared_from_this<ConversationService> {
 public:
  using UnreadCountBlock = std::function<void(long count)>;
  using NewMessageBlock = std::function<void(const std::vector<Message>& messages)>;
  using SendCompletion = std::function<void(const Error& error, const Message& message)>;
  using MessagesCompletion =
      std::function<void(const std::vector<Message>& messages, bool hasMore)>;
  using ProgressBlock = std::function<void(double fraction)>;
  using RemovedBlock = std::function<void(const std::string& conversationId)>;
  using DataCompletion = std::function<void(const Error& error, const std::string& data)>;
  using StoreChangedBlock = std::function<void()>;

  explicit ConversationService(std::shared_ptr<internal::Session> session)
      : session_(session),
        tribeSystem_(std::make_shared<TribeSystemConversation>(std::move(session))) {}

  ConversationService(const ConversationService&) = delete;
  ConversationService& operator=(const ConversationService&) = delete;

  // Conversations: nullopt while signed out.
  std::optional<Conversation> fetchOrCreatePersonConversation(const Person& person);
  std::optional<Conversation> fetchOrCreateTribeConversation(const Tribe& tribe);
  // Fetched or made; nullopt also for an id without kCustomConversationPrefix.
  std::optional<Conversation> fetchCustomConversation(const std::string& conversationId);
  std::optional<Conversation> conversationById(const std::string& conversationId);
  // Latest message first; also those kept for the person the kit was readied for.
  std::vector<Conversation> conversations();
  void markAsRead(const std::string& conversationId);
  // Custom conversations are the application's to fill.
  void setCustomConversation(const std::string& conversationId, long unreadCount,
                             const std::string& latestContent, double latestTime);
  // Takes the conversation and its messages off this device, before the sign-in too.
  void removeConversation(const std::string& conversationId);
  // The same object for the kit's life; empty while signed out.
  const std::shared_ptr<TribeSystemConversation>& tribeSystemConversation() const {
    return tribeSystem_;
  }

  // Messages: the latest `limit`, oldest first; earlier ones on a later turn.
  std::vector<Message> latestMessages(const std::string& conversationId, int limit);
  void loadEarlierMessages(const std::string& conversationId, const std::string& beforeMessageId,
                           int count, MessagesCompletion completion);
  std::optional<Message> message(const std::string& messageId);
  // Removes a message from this device (a queued one is not sent). When it was its
  // conversation's latest, the latest is the one before it, or none.
  void removeMessage(const std::string& messageId);

  void sendText(const std::string& conversationId, const std::string& text,
                const base::Value& controlParameters, SendCompletion completion);
  // `data` is the encoded picture (PNG or JPEG); fullSizeKind 1 keeps the original.
  void sendPicture(const std::string& conversationId, const std::string& data, int fullSizeKind,
                   SendCompletion completion);
  // Any body; the relay takes only text and pictures from a client.
  void sendMessage(const std::string& conversationId, const MessageBody& body,
                   const base::Value& controlParameters, SendCompletion completion);
  // A failed message goes into the outbox again.
  void resendMessage(const std::string& messageId, SendCompletion completion);
  // The full-size picture of a picture message.
  void fetchFullPicture(const std::string& messageId, ProgressBlock progress,
                        DataCompletion completion);

  // Messages that alert: not those of a muted tribe.
  void addNewMessageBlock(NewMessageBlock block, const std::string& key, int priority);
  void removeNewMessageBlockForKey(const std::string& key);
  // Every message stored from the relay, a muted tribe's too (what lists and screens show).
  void addStoredMessageBlock(NewMessageBlock block, const std::string& key, int priority);
  void removeStoredMessageBlockForKey(const std::string& key);
  void addMessageLifeDelegate(std::weak_ptr<MessageLifeDelegate> delegate, int priority);
  // A conversation that removeConversation took off this device, whoever asked: lists showing
  // it follow, though nothing unread may have gone with it.
  void addRemovedBlock(RemovedBlock block, const std::string& key, int priority);
  void removeRemovedBlockForKey(const std::string& key);
  // The conversations are another person's, or nobody's, from now on: a sign-in, a sign-out, or
  // the kit readied for someone. Nothing need have arrived or been read, so lists read them all
  // again. Heard once on a later turn for the changes of one turn.
  void addStoreChangedBlock(StoreChangedBlock block, const std::string& key, int priority);
  void removeStoreChangedBlockForKey(const std::string& key);

  // Whether recent conversations are fetched from the relay at sign-in. This kit keeps
  // conversations on the device only, so the switch is kept and changes nothing yet.
  bool isAutoLocalRoamingEnabled() const { return autoLocalRoaming_; }
  void setAutoLocalRoamingEnabled(bool enabled) { autoLocalRoaming_ = enabled; }

  long totalUnreadCount() const { return totalUnread_; }
  void addUnreadCountChangedBlock(UnreadCountBlock block, const std::string& key, int priority);
  void removeUnreadCountChangedBlockForKey(const std::string& key);

 private:
  friend class MessagingCore;
  friend void testing::setTotalUnreadCount(long count);

  // The core tells the service about the session and what the relay brought.
  void sessionStarted();
  void sessionEnded();
  // A person's store opened before their sign-in.
  void storeReadied();
  // Another person's store, or none, is open now.
  void storeChanged();
  // Stores a message from an event; the message when it is new.
  std::optional<Message> receive(const base::Value& message);
  void announce(const std::vector<Message>& messages);
  void flushOutbox();
  void recountUnread();

  Conversation ensureConversation(const std::string& conversationId);
  // Stores a new outgoing message with `messageId` and puts it in the outbox (unless save-only).
  void queueMessage(const std::string& messageId, const std::string& conversationId,
                    const MessageBody& body, const base::Value& controlParameters,
                    SendCompletion completion);
  void sendPrepared(const Message& message);
  void uploadThenSend(Message message);
  void answered(const std::string& messageId, int code);
  void finishSend(const Message& message, const Error& error);
  bool isMuted(const Conversation& conversation);
  std::string picturePath(const std::string& messageId) const;
  void complete(SendCompletion completion, const Error& error, const Message& message);

  // The total changed (messages arrived or were read); tells the blocks on a later turn.
  void setTotalUnreadCount(long count);

  std::shared_ptr<internal::Session> session_;
  std::shared_ptr<TribeSystemConversation> tribeSystem_;
  long totalUnread_ = 0;
  bool autoLocalRoaming_ = true;
  HookList<UnreadCountBlock> unreadBlocks_;
  HookList<NewMessageBlock> newMessageBlocks_;
  HookList<NewMessageBlock> storedMessageBlocks_;
  HookList<RemovedBlock> removedBlocks_;
  HookList<StoreChangedBlock> storeChangedBlocks_;
  bool storeChangeAnnounced_ = false;  // a turn is set to tell the store-changed blocks
  std::vector<std::pair<int, std::weak_ptr<MessageLifeDelegate>>> lifeDelegates_;
  std::map<std::string, SendCompletion> pendingSends_;  // message id -> completion
  bool flushing_ = false;
  uint64_t flushGeneration_ = 0;  // bumped at each session change
};

}  // namespace kits::messaging
