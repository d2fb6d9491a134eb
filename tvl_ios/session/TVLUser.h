// Names and avatars of users by key, kept in the property list "userList.plist" in the Library
// directory: {key: {"name": name, "avatar": avatar}}.
//
// One shared instance. Not thread-safe; REQUIRES: used on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"

class TVLUser {
 public:
  static std::shared_ptr<TVLUser> shareUser();

  // The whole list (an empty dictionary when there is none yet, null when the file is damaged).
  // Creates an empty list file when none exists.
  base::Value loadCurrentUserListFromPlist();
  // Stores one entry, keeping the others.
  void saveUserWithName(const std::string& name, const std::string& avatar, const std::string& key);
  // The entry under `key`, or null.
  base::Value getUserForKey(const std::string& key);

 private:
  std::string path() const;
};
