// The fixtures and the relay's seed describe one set of people: whatever record names an id, it
// names the person the relay knows by that id, with the same picture, so a tap on a row opens
// the person the row shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

struct PersonFields {
  const char* id;
  const char* name;
  const char* picture;
};

// The id, name and picture members a record uses for one person; the first that fits a record
// is the one it is read by.
constexpr PersonFields kPersonFields[] = {
    {"userID", "userName", "userImg"},
    {"commentUserID", "evalUserName", "evalUserImg"},
    {"evalUserID", "evalUserName", "evalUserImg"},
    {"visitorID", "userName", "imgs"},
    {"userID", "launchName", "launchImg"},
    {"userID", "commentUserName", "commentUserImg"},
    {"imID", "linkmanName", "linkmanImg"},
    {"imID", "userName", "userImg"},
    {"userID", "evalUserName", "evalUserImg"},
};

struct SeedProfile {
  std::string name;
  std::string avatar;
};

std::map<std::string, SeedProfile> seedProfiles() {
  auto text = base::readFile(tvltest::sourceDir() + "/devserver/im_seed.json");
  std::map<std::string, SeedProfile> profiles;
  if (!text) return profiles;
  auto seed = base::parseJson(*text);
  if (!seed) return profiles;
  for (const auto& p : (*seed)["profiles"]) {
    profiles[base::stringValue(p, "id")] = {base::stringValue(p, "name"),
                                            base::stringValue(p, "avatar")};
  }
  return profiles;
}

void checkPeopleIn(const base::Value& value, const std::map<std::string, SeedProfile>& profiles,
                   const std::string& file) {
  if (value.is_array()) {
    for (const auto& item : value) checkPeopleIn(item, profiles, file);
    return;
  }
  if (!value.is_object()) return;
  for (const auto& fields : kPersonFields) {
    if (!value.contains(fields.id) || !value.contains(fields.name)) continue;
    std::string id = base::stringValue(value, fields.id);
    if (id.empty()) break;
    auto known = profiles.find(id);
    if (known == profiles.end()) {
      ADD_FAILURE() << file << ": " << id << " is no person of the seed";
      break;
    }
    EXPECT_EQ(base::stringValue(value, fields.name), known->second.name) << file << ": " << id;
    std::string picture = base::stringValue(value, fields.picture);
    if (!picture.empty()) {
      EXPECT_EQ(picture, known->second.avatar) << file << ": " << id;
    }
    break;
  }
  for (const auto& [key, member] : value.items()) checkPeopleIn(member, profiles, file);
}

TEST(FixturePeopleTest, EveryRecordNamesTheSeedsPersonForItsId) {
  auto profiles = seedProfiles();
  ASSERT_FALSE(profiles.empty());
  std::filesystem::path root = tvltest::sourceDir() + "/devserver/fixtures";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    auto text = base::readFile(entry.path().string());
    ASSERT_TRUE(text) << entry.path();
    auto fixture = base::parseJson(*text);
    ASSERT_TRUE(fixture) << entry.path();
    checkPeopleIn(*fixture, profiles, std::filesystem::relative(entry.path(), root).string());
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace devserver
