// The server's record of tribe avatars, as the "Group" endpoints keep it: setGroupInfo stores a
// tribe's "groupImg", getGroupInfo answers the records of the asked ids it knows, in the order
// asked (unknown ids are left out). Starts from the fixture Group/getGroupInfo.json. Programmed
// answers still go first. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/base/value.h"

namespace devserver {

class GroupAvatars {
 public:
  // Records ({"groupID", "groupImg"}) to start from; anything else is ignored.
  void seed(const base::Value& records);
  // The "data" of getGroupInfo for "groupsID" (ids joined with ",").
  base::Value recordsFor(const std::string& groupsID) const;
  void set(const std::string& groupID, const std::string& groupImg);

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::string> images_;
};

}  // namespace devserver
