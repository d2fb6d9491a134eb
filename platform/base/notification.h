// One posted notification: a name, the object it is about (or none) and a user-info value
// (null when none). Immutable; safe to read from any thread.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"

namespace base {

class Notification {
 public:
  explicit Notification(std::string name, std::shared_ptr<void> object = nullptr);
  Notification(std::string name, std::shared_ptr<void> object, const Value& userInfo);

  const std::string& name() const { return name_; }
  const std::shared_ptr<void>& object() const { return object_; }
  // The user info; a null value when the poster gave none.
  const Value& userInfo() const;

 private:
  std::string name_;
  std::shared_ptr<void> object_;
  std::shared_ptr<const Value> userInfo_;
};

}  // namespace base
