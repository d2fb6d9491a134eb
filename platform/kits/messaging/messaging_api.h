// Starting the messaging kit: environment and logging switches, the kit's version, the
// synchronous start with the application's key (8 decimal digits), and the kit object after a
// start that answered 0. The service's answer to a start is the "messaging.start_code" setting
// (0 by default; 100 means "go on without a kit object"; any other code is a failure).
//
// The kit object lives until a relaunch; starting again keeps it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/kits/messaging/push_service.h"

namespace kits::messaging {

class MessagingAPI {
 public:
  static MessagingAPI& sharedInstance();

  MessagingAPI(const MessagingAPI&) = delete;
  MessagingAPI& operator=(const MessagingAPI&) = delete;

  void setEnvironment(int environment) { environment_ = environment; }
  int environment() const { return environment_; }
  void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
  bool isLogEnabled() const { return logEnabled_; }
  static std::string sdkVersion();

  // Code 0 when started (the kit object is then ready), else kStartErrorInvalidAppKey or the
  // service's code, in kStartErrorDomain.
  Error syncInitWithOwnAppKey(const std::string& appKey);
  // Null until a start answered 0.
  const std::shared_ptr<MessagingKit>& fetchKit() const { return kit_; }
  // The process-wide push service (its blocks are dropped at a relaunch).
  PushService& pushService() { return push_; }

 private:
  MessagingAPI() = default;

  int environment_ = 0;
  bool logEnabled_ = true;
  std::shared_ptr<MessagingKit> kit_;
  PushService push_;
};

// Drives the service's side. REQUIRES: called on the main thread.
namespace testing {
// The system hands the kit a push (see push_service.h).
void deliverPush(const PushResult& result);
// The service changes the connection of the started kit: kForceLogout and kAutoConnectFailed end
// its session. Nothing happens without a kit object.
void injectConnectionStatus(ConnectionStatus status);
// The started kit's total unread count changes to `count`.
void setTotalUnreadCount(long count);
// The service brings the signed-in person a tribe system message (a notice of `content`, at the
// clock's time). Nothing happens without a kit object or while signed out.
void deliverTribeSystemMessage(const std::string& content);
}  // namespace testing

}  // namespace kits::messaging
