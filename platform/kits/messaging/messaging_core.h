// The messaging kit's core: its services, one of each for the kit's life, over one relay
// connection and, while someone is signed in, that person's store. Signing in opens the store
// and starts the poll; the events it brings are stored (messages, tribe changes) and
// acknowledged by the next poll, so each arrives at least once and duplicates are dropped by
// message id. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/messaging/contact_service.h"
#include "platform/kits/messaging/conversation_service.h"
#include "platform/kits/messaging/login_service.h"
#include "platform/kits/messaging/session.h"
#include "platform/kits/messaging/setting_service.h"
#include "platform/kits/messaging/tribe_service.h"

namespace kits::messaging {

// Where a kit finds its relay and keeps its stores; a test makes two kits apart this way.
struct KitOptions {
  // The relay's base URL ("http://127.0.0.1:8600/im"); empty: the "messaging.address" setting.
  std::string relayAddress;
  // Empty: <library>/Messaging.
  std::string storeDirectory;
};

class MessagingCore {
 public:
  MessagingCore(const std::string& appKey, const KitOptions& options);

  MessagingCore(const MessagingCore&) = delete;
  MessagingCore& operator=(const MessagingCore&) = delete;

  const std::string& appKey() const { return session_->appKey; }
  const std::shared_ptr<LoginService>& loginService() const { return login_; }
  const std::shared_ptr<ConversationService>& conversationService() const { return conversations_; }
  const std::shared_ptr<TribeService>& tribeService() const { return tribes_; }
  const std::shared_ptr<ContactService>& contactService() const { return contacts_; }
  const std::shared_ptr<SettingService>& settingService() const { return settings_; }

  // The signed-in person's store file; empty while signed out.
  std::string storePath() const;

 private:
  std::shared_ptr<internal::Session> session_;
  std::shared_ptr<LoginService> login_;
  std::shared_ptr<ConversationService> conversations_;
  std::shared_ptr<TribeService> tribes_;
  std::shared_ptr<ContactService> contacts_;
  std::shared_ptr<SettingService> settings_;
};

}  // namespace kits::messaging
