// The conversation of tribe system messages (invitations to tribes and the like). It stands apart
// from the conversation list: its messages are stored under an id of their own that no
// conversations() call lists. The relay carries no such messages yet; the service's side is
// testing::deliverTribeSystemMessage (messaging_api.h).
//
// It shows what was loaded: loadMoreMessages brings earlier ones from the store and a new
// message joins at the end. The reset block hears a new session or sign-out (nothing loaded) and
// a load into an empty window; the change block every other change. Both are told on a later
// turn. One per kit, for the kit's life. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/session.h"

namespace kits::messaging {

class ConversationService;
namespace testing {
void deliverTribeSystemMessage(const std::string& content);
}  // namespace testing

class TribeSystemConversation : public std::enable_shared_from_this<TribeSystemConversation> {
 public:
  using ContentBlock = std::function<void()>;
  using LoadCompletion = std::function<void(bool hasMore)>;

  explicit TribeSystemConversation(std::shared_ptr<internal::Session> session)
      : session_(std::move(session)) {}

  TribeSystemConversation(const TribeSystemConversation&) = delete;
  TribeSystemConversation& operator=(const TribeSystemConversation&) = delete;

  // The loaded messages, oldest first.
  const std::vector<Message>& fetchedMessages() const { return loaded_; }
  // Messages that arrived in this session's store; 0 while signed out.
  long unreadCount();
  // Of the latest stored message: its list line and time; "" and 0 when there is none.
  std::string latestMessageContent();
  double latestMessageTime();

  // Setting another replaces it; an empty block removes it.
  void setDidResetContentBlock(ContentBlock block) { resetBlock_ = std::move(block); }
  void setDidChangeContentBlock(ContentBlock block) { changeBlock_ = std::move(block); }

  // Loads up to `count` messages before the earliest loaded one; the completion (on a later
  // turn, after the content report) says whether earlier ones remain.
  void loadMoreMessages(int count, LoadCompletion completion);

 private:
  friend class ConversationService;
  friend void testing::deliverTribeSystemMessage(const std::string& content);

  // The session began or ended: nothing is loaded any more.
  void sessionChanged();
  // A message from the service: stored, counted unread and shown at the end.
  void receive(const std::string& content, double time);
  void report(bool reset);

  std::shared_ptr<internal::Session> session_;
  std::vector<Message> loaded_;
  ContentBlock resetBlock_;
  ContentBlock changeBlock_;
};

}  // namespace kits::messaging
