// The messaging kit's push service: the application's push-handling blocks, registered by key
// and priority (hook_list.h), hear every push the kit is handed, on a later turn. A push comes
// from the system at launch or while running; here from kits::messaging::testing::deliverPush
// or the runnable client's launch option. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/kits/messaging/hook_list.h"
#include "platform/kits/messaging/message.h"

namespace kits::messaging {

class PushService {
 public:
  using PushBlock = std::function<void(const PushResult& result)>;

  void addPushHandlingBlock(PushBlock block, const std::string& key, int priority) {
    blocks_.add(key, priority, std::move(block));
  }
  void removePushHandlingBlockForKey(const std::string& key) { blocks_.remove(key); }
  void removeAll() { blocks_ = {}; }

  // Hands `result` to the blocks, highest priority first, on a later turn.
  void handlePush(const PushResult& result);

 private:
  HookList<PushBlock> blocks_;
};

}  // namespace kits::messaging
