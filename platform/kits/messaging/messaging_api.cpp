/*
 * Runs the process-wide entry object. Its start checks the key, takes the service's answer from
 * settings, and makes or keeps the kit. The testing helpers reach the started kit through the same
 * shared instance to drive events from the service's side, and each does nothing when no kit
 * exists.
 */
#include "platform/kits/messaging/messaging_api.h"

#include <algorithm>
#include <cctype>

#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/base/settings.h"

namespace kits::messaging {

MessagingAPI& MessagingAPI::sharedInstance() {
  // The block puts each field back to its default and drops the kit and every push block.
  static MessagingAPI& instance = base::processWide(new MessagingAPI, [](auto& api) {
    api.environment_ = 0;
    api.logEnabled_ = true;
    api.kit_.reset();
    api.push_.removeAll();
  });
  return instance;
}

std::string MessagingAPI::sdkVersion() {
  return "1.0.0";
}

Error MessagingAPI::syncInitWithOwnAppKey(const std::string& appKey) {
  // The cast keeps isdigit defined for bytes above 127. "12345678" passes, while "1234567a" or a
  // nine-digit key fails.
  bool digits = appKey.size() == 8 && std::all_of(appKey.begin(), appKey.end(), [](char c) {
                  return std::isdigit(static_cast<unsigned char>(c));
                });
  if (!digits) {
    return Error{kStartErrorDomain, kStartErrorInvalidAppKey, "the app key is not 8 digits"};
  }
  int code = static_cast<int>(base::Settings::shared().integer("messaging.start_code", 0));
  // Every non-zero code, 100 included, comes back as an error and leaves the kit as it was.
  if (code != 0) {
    if (logEnabled_)
      base::logLine(base::LogLevel::kInfo, "messaging: start answered " + std::to_string(code));
    return Error{kStartErrorDomain, code, "the service refused the start"};
  }
  // A start with the same key keeps the existing kit and its session; a different key replaces it.
  if (!kit_ || kit_->appKey() != appKey) kit_ = std::make_shared<MessagingKit>(appKey);
  return Error{kStartErrorDomain, 0, ""};
}

namespace testing {

void deliverPush(const PushResult& result) {
  MessagingAPI::sharedInstance().pushService().handlePush(result);
}

void injectConnectionStatus(ConnectionStatus status) {
  const auto& kit = MessagingAPI::sharedInstance().fetchKit();
  if (kit) kit->core()->loginService()->serviceChangedStatus(status);
}

void setTotalUnreadCount(long count) {
  const auto& kit = MessagingAPI::sharedInstance().fetchKit();
  if (kit) kit->core()->conversationService()->setTotalUnreadCount(count);
}

void deliverTribeSystemMessage(const std::string& content) {
  const auto& kit = MessagingAPI::sharedInstance().fetchKit();
  if (kit)
    kit->core()->conversationService()->tribeSystemConversation()->receive(content, base::now());
}

}  // namespace testing

}  // namespace kits::messaging
