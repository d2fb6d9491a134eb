#include "platform/kits/messaging/messaging_core.h"

namespace kits::messaging {

MessagingCore::MessagingCore(const std::string& appKey)
    : appKey_(appKey),
      login_(std::make_shared<LoginService>(appKey)),
      conversations_(std::make_shared<ConversationService>()) {}

}  // namespace kits::messaging
