/*
 * Tests the file-backed Keychain: item statuses, owner-only permissions, surviving a reinstall,
 * the "keychain.dir" setting, and how an unreadable or unreachable store is reported. The store's
 * directory follows the test home unless that setting is given.
 */
#include "platform/base/keychain.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// Returns only the permission bits, or 0 when stat fails, so a missing path never matches an
// expected mode.
unsigned modeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

Keychain& keychain() {
  return Keychain::shared();
}

// add refuses an existing item and update refuses a missing one, while set stores KTVLImPwd with
// no prior add. Values are byte strings, so the embedded NUL survives the round trip.
TEST(KeychainTest, AddUpdateReadDelete) {
  EXPECT_EQ(keychain().add("TVL.com", "appVersion", "1.0.0"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().add("TVL.com", "appVersion", "2.0.0"), KeychainStatus::kDuplicateItem);
  EXPECT_EQ(keychain().read("TVL.com", "appVersion"), "1.0.0");
  EXPECT_EQ(keychain().update("TVL.com", "appVersion", "1.1.0"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().update("TVL.com", "other", "x"), KeychainStatus::kItemNotFound);
  EXPECT_EQ(keychain().set("TVL.com", "KTVLImPwd", std::string("p\0w<d>", 6)),
            KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().read("TVL.com", "KTVLImPwd"), std::string("p\0w<d>", 6));
  EXPECT_EQ(keychain().read("TVL.com", "appVersion"), "1.1.0");

  EXPECT_EQ(keychain().remove("TVL.com", "appVersion"), KeychainStatus::kSuccess);
  EXPECT_EQ(keychain().remove("TVL.com", "appVersion"), KeychainStatus::kItemNotFound);
  KeychainStatus status = KeychainStatus::kSuccess;
  EXPECT_EQ(keychain().read("TVL.com", "appVersion", &status), std::nullopt);
  EXPECT_EQ(status, KeychainStatus::kItemNotFound);
}

TEST(KeychainTest, OwnerOnlyPermissions) {
  // A 022 umask and a pre-made 0755 directory would leave the store readable by others unless the
  // keychain tightens the modes itself. The old umask is restored so later tests keep theirs.
  mode_t old = ::umask(022);
  fs::create_directories(tvltest::home() + "/keychain");  // made loosely by someone else
  fs::permissions(tvltest::home() + "/keychain", fs::perms(0755));
  EXPECT_EQ(keychain().add("TVL.com", "appVersion", "1.0.0"), KeychainStatus::kSuccess);
  ::umask(old);
  EXPECT_EQ(Keychain::directory(), tvltest::home() + "/keychain");
  EXPECT_EQ(modeOf(Keychain::directory()), 0700u);
  for (const auto& entry : fs::directory_iterator(Keychain::directory())) {
    EXPECT_EQ(modeOf(entry.path().string()), 0600u) << entry.path();
  }
}

// A reinstall keeps keychain items but drops user defaults and the documents directory.
TEST(KeychainTest, SurvivesASimulatedReinstall) {
  ASSERT_EQ(keychain().add("TVL.com", "appVersion", "1.0.0"), KeychainStatus::kSuccess);
  UserDefaults::standard().setString("13800000000", "KTVLPhone");
  ASSERT_TRUE(UserDefaults::standard().synchronize());
  std::string document = AppDirectories::documents() + "/RTGuid.string";
  std::ofstream(document) << "x";

  driving::simulateReinstall();
  EXPECT_EQ(keychain().read("TVL.com", "appVersion"), "1.0.0");
  EXPECT_EQ(UserDefaults::standard().stringForKey("KTVLPhone"), std::nullopt);
  EXPECT_FALSE(fs::exists(document));
}

TEST(KeychainTest, DirectorySettingAndFailures) {
  std::string elsewhere = tvltest::home() + "/elsewhere/kc";
  Settings::shared().set("keychain.dir", elsewhere);
  EXPECT_EQ(keychain().add("s", "a", "1"), KeychainStatus::kSuccess);
  // The setting moves the whole store, so the default directory under the home is not created.
  EXPECT_TRUE(fs::exists(elsewhere + "/items.plist"));
  EXPECT_FALSE(fs::exists(tvltest::home() + "/keychain"));

  // A damaged store is reported and left as it is, not replaced by an empty one.
  ASSERT_TRUE(writeFileAtomically(elsewhere + "/items.plist", "damaged"));
  EXPECT_EQ(keychain().set("s", "a", "2"), KeychainStatus::kIoError);
  KeychainStatus status = KeychainStatus::kSuccess;
  EXPECT_EQ(keychain().read("s", "a", &status), std::nullopt);
  EXPECT_EQ(status, KeychainStatus::kIoError);
  EXPECT_EQ(readFile(elsewhere + "/items.plist"), "damaged");

  std::string blocker = tvltest::home() + "/plain-file";
  std::ofstream(blocker) << "x";
  // A directory that cannot be created fails a write with kIoError, yet a read finds nothing and
  // reports kItemNotFound.
  Settings::shared().set("keychain.dir", blocker + "/kc");  // its parent is a regular file
  EXPECT_EQ(keychain().add("s", "a", "1"), KeychainStatus::kIoError);
  EXPECT_EQ(keychain().read("s", "a", &status), std::nullopt);
  EXPECT_EQ(status, KeychainStatus::kItemNotFound);
}

}  // namespace
}  // namespace base
