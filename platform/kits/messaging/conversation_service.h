// The messaging kit's conversation service. This first part keeps only the total unread count
// and its change blocks; conversations and messages grow here.
//
// Unread-count blocks are registered by key and priority (hook_list.h) and hear every change of
// the total on the main loop. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/messaging/hook_list.h"

namespace kits::messaging {

namespace testing {
void setTotalUnreadCount(long count);
}  // namespace testing

class ConversationService : public std::enable_shared_from_this<ConversationService> {
 public:
  using UnreadCountBlock = std::function<void(long count)>;

  ConversationService() = default;

  ConversationService(const ConversationService&) = delete;
  ConversationService& operator=(const ConversationService&) = delete;

  long totalUnreadCount() const { return totalUnread_; }
  void addUnreadCountChangedBlock(UnreadCountBlock block, const std::string& key, int priority);
  void removeUnreadCountChangedBlockForKey(const std::string& key);

 private:
  friend void testing::setTotalUnreadCount(long count);

  // The total changed (messages arrived or were read); tells the blocks on a later turn.
  void setTotalUnreadCount(long count);

  long totalUnread_ = 0;
  HookList<UnreadCountBlock> unreadBlocks_;
};

}  // namespace kits::messaging
