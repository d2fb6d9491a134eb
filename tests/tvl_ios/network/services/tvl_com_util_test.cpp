/*
 * Exercises the launch classification kept by the TVLComUtil singleton, plus a few device helpers.
 * Each simulated launch sets the running short version and asks appOpenSate, which compares it
 * with the version stored in the keychain under "TVL.com"/"appVersion" and checks the
 * "kApplacationOpenSateNormalOpen" flag in the user defaults. The keychain survives
 * simulateReinstall but the defaults do not, so together they separate a first install, the launch
 * after it, an upgrade, a reinstall and a normal launch. Secrets kept by TVLUserPassport are
 * expected to follow the defaults. The device checks pin the IP fallback, the screen string, a
 * UUID that survives relaunch and an IDFV that depends on the system version.
 */
#include "tvl_ios/network/services/TVLComUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/keychain.h"
#include "platform/base/regex.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "tvl_ios/network/device/UIDevice+Hardware.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

// One launch of version `version`: a new process asks the singleton.
TVLLaunchKind launch(const std::string& version) {
  // The version is set after the relaunch so that it applies to the new process's query.
  base::driving::simulateRelaunch();
  base::Settings::shared().set("bundle.short_version", version);
  return TVLComUtil::shareTVLComUtil()->appOpenSate();
}

// Holds the version written by the last classified launch; nullopt means nothing is stored.
std::optional<std::string> storedVersion() {
  return base::Keychain::shared().read("TVL.com", "appVersion");
}

TEST(TVLComUtilTest, FirstInstallThenSecondLaunchThenNormal) {
  EXPECT_EQ(launch("1.2"), TVLLaunchKindFirstInstall);
  EXPECT_EQ(storedVersion(), "1.2");
  // Within one process the answer is computed once, so asking again repeats first install and does
  // not move to the next state.
  EXPECT_EQ(TVLComUtil::shareTVLComUtil()->appOpenSate(), TVLLaunchKindFirstInstall);  // once
  // The launch after a first install reports a reinstall, and sets the flag.
  EXPECT_EQ(launch("1.2"), TVLLaunchKindReinstall);
  // This launch writes the defaults flag, and later launches rely on it to be called normal.
  EXPECT_TRUE(base::UserDefaults::standard().boolForKey("kApplacationOpenSateNormalOpen"));
  EXPECT_EQ(launch("1.2"), TVLLaunchKindNormal);
  EXPECT_EQ(launch("1.2"), TVLLaunchKindNormal);
}

TEST(TVLComUtilTest, ReinstallKeepsTheKeychainButNotTheDefaults) {
  launch("1.2");
  launch("1.2");
  EXPECT_EQ(launch("1.2"), TVLLaunchKindNormal);
  // The stored version stays in the keychain but the flag is gone, and that combination reads as a
  // reinstall.
  base::driving::simulateReinstall();
  EXPECT_EQ(launch("1.2"), TVLLaunchKindReinstall);
  EXPECT_EQ(launch("1.2"), TVLLaunchKindNormal);
}

TEST(TVLComUtilTest, VersionsCompareComponentByComponent) {
  struct Case {
    const char* stored;
    const char* running;
    TVLLaunchKind kind;  // with the defaults flag set
  } cases[] = {
      {"1.2", "1.3", TVLLaunchKindUpgrade},   {"1.9", "1.10", TVLLaunchKindUpgrade},
      {"1.2", "1.2.1", TVLLaunchKindUpgrade}, {"1.2", "1.2.0", TVLLaunchKindNormal},
      {"1.10", "1.9", TVLLaunchKindNormal},   {"2.0", "1.9.9", TVLLaunchKindNormal},
  };
  for (const Case& c : cases) {
    // The flag is set before every case so that only the version comparison decides: a newer
    // running version gives Upgrade, an equal or older one gives Normal.
    base::UserDefaults::standard().setBool(true, "kApplacationOpenSateNormalOpen");
    base::Keychain::shared().set("TVL.com", "appVersion", c.stored);
    EXPECT_EQ(launch(c.running), c.kind) << c.stored << " -> " << c.running;
    // The stored version is overwritten even when the running one is older; for example, stored
    // 2.0 and running 1.9.9 leaves 1.9.9.
    EXPECT_EQ(storedVersion(), c.running);
  }
  // Components are compared as numbers: 9 < 10, so 1.9 is lower even though it sorts higher as
  // text.
  EXPECT_LT(TVLComUtil::compareVersions("1.9", "1.10"), 0);
  // Missing components count as zero, which is also why 1.2 to 1.2.0 is Normal above.
  EXPECT_EQ(TVLComUtil::compareVersions("1", "1.0.0"), 0);
  EXPECT_GT(TVLComUtil::compareVersions("10.0", "9.9"), 0);
}

TEST(TVLComUtilTest, AnEmptyStoredVersionCountsAsNone) {
  base::Keychain::shared().set("TVL.com", "appVersion", "");
  base::Settings::shared().set("bundle.short_version", "1.0");
  // Unlike appOpenSate, this recomputes on every call, so the whole sequence runs in one process,
  // and the empty string behaves like no stored version.
  EXPECT_EQ(TVLComUtil::computeAppOpenSate(), TVLLaunchKindFirstInstall);
  EXPECT_EQ(TVLComUtil::computeAppOpenSate(), TVLLaunchKindReinstall);
  EXPECT_EQ(TVLComUtil::computeAppOpenSate(), TVLLaunchKindNormal);
}

TEST(TVLComUtilTest, SecretsGoWithTheUserDefaults) {
  launch("1.0");
  TVLUserPassport::storageUserInfo(base::Value{{"userID", "7"}, {"imPwd", "im"}});
  TVLUserPassport::setPasswordWithString("pw");
  // The launch after the first install is reported as a reinstall, but the defaults are there.
  EXPECT_EQ(launch("1.0"), TVLLaunchKindReinstall);
  EXPECT_EQ(TVLUserPassport::getPassword(), "pw");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "im");

  base::driving::simulateReinstall();
  EXPECT_EQ(launch("1.0"), TVLLaunchKindReinstall);
  // After a real reinstall both secrets read empty and the keychain's "KTVLPassword" entry is
  // removed too.
  EXPECT_EQ(TVLUserPassport::getPassword(), "");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "");
  EXPECT_FALSE(base::Keychain::shared().read("TVL.com", "KTVLPassword").has_value());
}

TEST(TVLComUtilTest, ADamagedDefaultsFileIsNoReinstall) {
  launch("1.0");
  launch("1.0");
  TVLUserPassport::storageUserInfo(base::Value{{"userID", "7"}, {"imPwd", "im"}});
  TVLUserPassport::setPasswordWithString("pw");
  std::string path = base::UserDefaults::standard().filePath();
  base::driving::simulateRelaunch();
  // The defaults file is cut short between processes, so the next launch finds it unreadable
  // rather than absent.
  ASSERT_TRUE(base::writeFileAtomically(path, "<plist><dict><key>cut"));

  // Normal, not Reinstall: a damaged file must not wipe the secrets the way a missing one does.
  EXPECT_EQ(launch("1.0"), TVLLaunchKindNormal);
  EXPECT_EQ(TVLUserPassport::getPassword(), "pw");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "im");
  // Marked again, so the next launch is an ordinary one too.
  EXPECT_EQ(launch("1.0"), TVLLaunchKindNormal);
  EXPECT_EQ(TVLUserPassport::getImPwd(), "im");
}

TEST(TVLComUtilTest, DeviceFacts) {
  base::Settings::shared().set("device.interface", "tvl-absent0");
  // An interface name that does not exist makes the address fall back to 10.0.0.1.
  EXPECT_EQ(TVLComUtil::getIPAddress(), "10.0.0.1");
  base::Settings::shared().unset("device.interface");
  std::string ip = TVLComUtil::getIPAddress();
  EXPECT_TRUE(base::Regex("^\\d+\\.\\d+\\.\\d+\\.\\d+$").matchesWhole(ip)) << ip;
  // Without the override, a dotted IPv4 address other than loopback is expected.
  EXPECT_NE(ip, "127.0.0.1");

  EXPECT_EQ(TVLComUtil::getDeviceScreenStr(), "375*667");
  std::string uuid = TVLComUtil::getUUID();
  // 36 characters is the length of a hyphenated UUID string.
  EXPECT_EQ(uuid.size(), 36u);
  base::driving::simulateRelaunch();
  EXPECT_EQ(TVLComUtil::getUUID(), uuid);

  base::Settings::shared().set("device.system_version", "5.1");
  base::Settings::shared().set("device.vendor_identifier", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  // With system version 5.1 the IDFV is empty even though a vendor identifier is set; 10.3 returns
  // it.
  EXPECT_EQ(IDFV(), "");
  base::Settings::shared().set("device.system_version", "10.3");
  EXPECT_EQ(IDFV(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

}  // namespace
