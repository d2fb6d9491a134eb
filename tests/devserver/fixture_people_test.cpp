// The fixtures and the relay's seed describe one set of people: whatever record names an id, it
// names the person the relay knows by that id, with the same picture, so a tap on a row opens
// the person the row shows; and the signed-in user's own records name the user the sign-in
// answer makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

// The members that name a record's person, and its picture members; a record is read by the
// first whose name member it has.
struct PersonNaming {
  const char* name;
  std::vector<const char*> pictures;
};
const PersonNaming kNamings[] = {
    {"userName", {"userImg", "imgs"}}, {"linkmanName", {"linkmanImg"}},
    {"evalUserName", {"evalUserImg"}}, {"commentUserName", {"commentUserImg"}},
    {"launchName", {"launchImg"}},
};

// Whether a member holds a person's id: a user id under any prefix ("evalUserID"), the
// messaging id and account name (a user's messaging id is the user's id), a contact's and a
// visitor's id.
bool holdsPersonID(std::string_view key) {
  constexpr std::string_view kUserID = "UserID";
  if (key == "userID" || (key.size() > kUserID.size() && key.ends_with(kUserID))) return true;
  return key == "imID" || key == "imName" || key == "linkmanID" || key == "visitorID";
}

// Fixture files whose records are the signed-in user's own, by the start of their names.
constexpr const char* kOwnRecordFiles[] = {"Invite/LaunchInviteList."};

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

struct Walk {
  const std::map<std::string, SeedProfile>& profiles;
  std::string file;
  std::string owner;  // the id every record of the file names, when it is the user's own
};

void checkRecord(const base::Value& record, const Walk& walk) {
  std::vector<std::string> idKeys;
  for (const auto& [key, member] : record.items()) {
    if (holdsPersonID(key) && !base::stringValue(member).empty()) idKeys.push_back(key);
  }
  if (idKeys.empty()) return;
  const PersonNaming* naming = nullptr;
  for (const auto& n : kNamings) {
    if (record.contains(n.name)) {
      naming = &n;
      break;
    }
  }
  if (!naming) {
    ADD_FAILURE() << walk.file << ": " << idKeys[0] << " " << base::stringValue(record, idKeys[0])
                  << " comes with no name";
    return;
  }
  for (const std::string& key : idKeys) {
    std::string id = base::stringValue(record, key);
    std::string where = walk.file + ": " + key + " " + id;
    if (!walk.owner.empty()) {
      EXPECT_EQ(id, walk.owner) << where << " is not the signed-in user";
    }
    auto known = walk.profiles.find(id);
    if (known == walk.profiles.end()) {
      ADD_FAILURE() << where << " is no person of the seed";
      continue;
    }
    EXPECT_EQ(base::stringValue(record, naming->name), known->second.name) << where;
    for (const char* member : naming->pictures) {
      std::string picture = base::stringValue(record, member);
      if (!picture.empty()) {
        EXPECT_EQ(picture, known->second.avatar) << where;
      }
    }
  }
}

void checkPeopleIn(const base::Value& value, const Walk& walk) {
  if (value.is_array()) {
    for (const auto& item : value) checkPeopleIn(item, walk);
    return;
  }
  if (!value.is_object()) return;
  checkRecord(value, walk);
  for (const auto& [key, member] : value.items()) checkPeopleIn(member, walk);
}

// The id the sign-in answer makes the user's.
std::string signedInUser(const std::filesystem::path& root) {
  auto text = base::readFile((root / "UserManager/Login.json").string());
  auto answer = text ? base::parseJson(*text) : std::nullopt;
  return answer ? base::stringValue(base::member(*answer, "data"), "userID") : "";
}

TEST(FixturePeopleTest, EveryRecordNamesTheSeedsPersonForItsId) {
  auto profiles = seedProfiles();
  ASSERT_FALSE(profiles.empty());
  std::filesystem::path root = tvltest::sourceDir() + "/devserver/fixtures";
  std::string me = signedInUser(root);
  ASSERT_FALSE(me.empty());
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    auto text = base::readFile(entry.path().string());
    ASSERT_TRUE(text) << entry.path();
    auto fixture = base::parseJson(*text);
    ASSERT_TRUE(fixture) << entry.path();
    Walk walk{profiles, std::filesystem::relative(entry.path(), root).string(), ""};
    for (const char* own : kOwnRecordFiles) {
      if (walk.file.rfind(own, 0) == 0) walk.owner = me;
    }
    checkPeopleIn(*fixture, walk);
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace devserver
