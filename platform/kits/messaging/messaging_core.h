// The messaging kit's core: its services, one of each for the kit's life. This first part has
// the login and conversation services; the tribe, contact and setting services join them here.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/messaging/conversation_service.h"
#include "platform/kits/messaging/login_service.h"

namespace kits::messaging {

class MessagingCore {
 public:
  explicit MessagingCore(const std::string& appKey);

  MessagingCore(const MessagingCore&) = delete;
  MessagingCore& operator=(const MessagingCore&) = delete;

  const std::string& appKey() const { return appKey_; }
  const std::shared_ptr<LoginService>& loginService() const { return login_; }
  const std::shared_ptr<ConversationService>& conversationService() const { return conversations_; }

 private:
  std::string appKey_;
  std::shared_ptr<LoginService> login_;
  std::shared_ptr<ConversationService> conversations_;
};

}  // namespace kits::messaging
