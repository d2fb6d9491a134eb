// The messaging kit object the application works through once the kit has started
// (MessagingAPI::fetchKit), or one made apart with its own options (two clients in one test):
// its core services and the kit-wide settings and blocks of its screens. This first part has the
// unread-count block; the screens' hooks and factories, bubble and avatar settings, emoticons and
// plug-ins grow here. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/messaging/messaging_core.h"

namespace kits::messaging {

class MessagingKit {
 public:
  using UnreadCountChangedBlock = std::function<void(long count)>;

  explicit MessagingKit(const std::string& appKey, const KitOptions& options = {})
      : core_(std::make_shared<MessagingCore>(appKey, options)) {}

  MessagingKit(const MessagingKit&) = delete;
  MessagingKit& operator=(const MessagingKit&) = delete;

  const std::shared_ptr<MessagingCore>& core() const { return core_; }
  const std::string& appKey() const { return core_->appKey(); }

  // The block hears the total unread count once, on a later turn, and then at every change.
  // Setting another replaces it; an empty block removes it.
  void setUnreadCountChangedBlock(UnreadCountChangedBlock block);

 private:
  std::shared_ptr<MessagingCore> core_;
};

}  // namespace kits::messaging
