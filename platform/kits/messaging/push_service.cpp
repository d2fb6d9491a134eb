/*
 * Copies the blocks when a push is handed over, so changes made before the later turn do not
 * affect who hears it.
 */
#include "platform/kits/messaging/push_service.h"

#include "platform/base/run_loop.h"

namespace kits::messaging {

void PushService::handlePush(const PushResult& result) {
  base::dispatchMain([blocks = blocks_.blocks(), result] {
    for (const auto& block : blocks) block(result);
  });
}

}  // namespace kits::messaging
