/*
 * Keeps one property list of user entries by key. Each save reads the whole list, sets one key and
 * writes the list back.
 */
#include "tvl_ios/session/TVLUser.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/log_sink.h"
#include "platform/base/property_list.h"
#include "platform/base/value_readers.h"

std::shared_ptr<TVLUser> TVLUser::shareUser() {
  // The heap copy is never deleted, so the instance outlives static destruction at exit.
  static auto* user = new std::shared_ptr<TVLUser>(std::make_shared<TVLUser>());
  return *user;
}

std::string TVLUser::path() const {
  return (std::filesystem::path(base::AppDirectories::library()) / "userList.plist").string();
}

base::Value TVLUser::loadCurrentUserListFromPlist() {
  std::error_code ec;
  // A missing file is created empty and an empty dictionary returned; passing ec keeps exists from
  // throwing.
  if (!std::filesystem::exists(path(), ec)) {
    base::writePropertyList(path(), base::Value::object());
    return base::Value::object();
  }
  std::optional<base::Value> list = base::readPropertyList(path());
  // An unreadable file or a non-dictionary root reads as null.
  return list && list->is_object() ? *list : base::Value();
}

void TVLUser::saveUserWithName(const std::string& name, const std::string& avatar,
                               const std::string& key) {
  base::Value list = loadCurrentUserListFromPlist();
  // The list holds every user saved so far; a damaged file starts a new one.
  if (!list.is_object()) list = base::Value::object();
  list[key] = base::Value{{"name", name}, {"avatar", avatar}};
  std::string error;
  // The file is written with mode 0600; a failed write is only logged, and the caller is not told.
  if (!base::writePropertyList(path(), list, 0600, &error)) {
    base::logLine(base::LogLevel::kError, "Error saving plist:" + error);
  }
}

base::Value TVLUser::getUserForKey(const std::string& key) {
  return base::member(loadCurrentUserListFromPlist(), key);
}
