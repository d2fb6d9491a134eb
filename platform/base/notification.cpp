/*
 * Builds notifications and serves their user info, holding a null user-info value as no pointer at
 * all.
 */
#include "platform/base/notification.h"

#include <nlohmann/json.hpp>

namespace base {

Notification::Notification(std::string name, std::shared_ptr<void> object)
    : name_(std::move(name)), object_(std::move(object)) {}

Notification::Notification(std::string name, std::shared_ptr<void> object, const Value& userInfo)
    : name_(std::move(name)),
      object_(std::move(object)),
      userInfo_(userInfo.is_null() ? nullptr : std::make_shared<const Value>(userInfo)) {}

const Value& Notification::userInfo() const {
  // A null Value that is never freed, so the returned reference stays valid for any notification.
  static const Value* kNone = new Value(nullptr);
  return userInfo_ ? *userInfo_ : *kNone;
}

}  // namespace base
