/*
 * Keeps a map from tribe id to avatar under a mutex; seed and set write it, and recordsFor reads
 * records back in the order the ids were asked.
 */
#include "devserver/group_avatars.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace devserver {

void GroupAvatars::seed(const base::Value& records) {
  if (!records.is_array()) return;
  for (const base::Value& record : records) {
    std::string id = base::stringValue(record, "groupID");
    // Records without a groupID are skipped; a repeated id keeps the last image.
    if (!id.empty()) set(id, base::stringValue(record, "groupImg"));
  }
}

base::Value GroupAvatars::recordsFor(const std::string& groupsID) const {
  std::lock_guard<std::mutex> lock(mu_);
  base::Value records = base::Value::array();
  std::istringstream ids(groupsID);
  // Split on ',' with no trimming, so " 7" is looked up as written.
  for (std::string id; std::getline(ids, id, ',');) {
    auto it = images_.find(id);
    if (it != images_.end()) records.push_back({{"groupID", id}, {"groupImg", it->second}});
  }
  return records;
}

void GroupAvatars::set(const std::string& groupID, const std::string& groupImg) {
  std::lock_guard<std::mutex> lock(mu_);
  images_[groupID] = groupImg;
}

}  // namespace devserver
