#include "platform/kits/messaging/conversation_service.h"

#include "platform/base/run_loop.h"

namespace kits::messaging {

void ConversationService::addUnreadCountChangedBlock(UnreadCountBlock block, const std::string& key,
                                                     int priority) {
  unreadBlocks_.add(key, priority, std::move(block));
}

void ConversationService::removeUnreadCountChangedBlockForKey(const std::string& key) {
  unreadBlocks_.remove(key);
}

void ConversationService::setTotalUnreadCount(long count) {
  if (count == totalUnread_) return;
  totalUnread_ = count;
  base::dispatchMain([weak = weak_from_this(), count] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& block : self->unreadBlocks_.blocks()) block(count);
  });
}

}  // namespace kits::messaging
