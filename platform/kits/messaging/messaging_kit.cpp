/*
 * Holds the kit object's setters that do more than write a field: the unread-count block and the
 * skin bundle.
 */
#include "platform/kits/messaging/messaging_kit.h"

#include "platform/base/run_loop.h"

namespace kits::messaging {
namespace {
constexpr const char* kUnreadBlockKey = "kits.messaging.kit";
}  // namespace

void MessagingKit::setUnreadCountChangedBlock(UnreadCountChangedBlock block) {
  auto conversations = core_->conversationService();
  if (!block) {
    conversations->removeUnreadCountChangedBlockForKey(kUnreadBlockKey);
    return;
  }
  // One fixed key means a new block replaces the old one. The current count follows on a later
  // turn and is skipped if the service is gone.
  conversations->addUnreadCountChangedBlock(block, kUnreadBlockKey, 0);
  base::dispatchMain([weak = std::weak_ptr(conversations), block] {
    if (auto service = weak.lock()) block(service->totalUnreadCount());
  });
}

void MessagingKit::setCustomizedResourcesBundle(std::string path) {
  skin_ = KitSkin::load(path);
  skinBundle_ = std::move(path);
}

}  // namespace kits::messaging
