// The request-layer context (reachability and the device fields) and the device identifiers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/keychain.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "platform/net/reachability.h"
#include "tvl_ios/network/device/AIFUDIDGenerator.h"
#include "tvl_ios/network/device/UIDeviceIdentifierAddition.h"
#include "tvl_ios/network/request/AIFAppContext.h"
#include "tvl_ios/network/services/AIFLocationManager.h"

namespace {

using net::Reachability;

// An unknown status still counts as reachable; only kNotReachable blocks requests.
TEST(AppContextTest, ReachableUntilTheMonitorSaysOtherwise) {
  // A fresh process: the monitor has no status yet, and requests are sent.
  AIFAppContext& context = AIFAppContext::sharedInstance();
  EXPECT_EQ(Reachability::shared().status(), Reachability::Status::kUnknown);
  EXPECT_TRUE(context.isReachable());

  Reachability::shared().overrideStatusForTesting(Reachability::Status::kNotReachable);
  EXPECT_FALSE(context.isReachable());
  Reachability::shared().overrideStatusForTesting(Reachability::Status::kReachableViaWWAN);
  EXPECT_TRUE(context.isReachable());
  // WWAN status gives "2G3G".
  EXPECT_EQ(context.net(), "2G3G");
  Reachability::shared().overrideStatusForTesting(Reachability::Status::kReachableViaWiFi);
  // net() fixes its value on first use, so a later switch to Wi-Fi does not change it.
  EXPECT_EQ(context.net(), "2G3G");  // kept from its first use
}

// cid follows the city currently switched to, and gcid follows the located city, so the two can
// differ.
TEST(AppContextTest, CityIdsAreTheLocationServices) {
  AIFAppContext& context = AIFAppContext::sharedInstance();
  auto location = AIFLocationManager::sharedInstance();
  EXPECT_EQ(context.cid(), location->currentcityID());
  location->switchToCityWithcityID("0755");
  EXPECT_EQ(context.cid(), "0755");
  EXPECT_EQ(context.gcid(), location->locatedCityID());
}

TEST(AppContextTest, FieldsAndPageNumbers) {
  base::Settings::shared().set("device.model", "iPhone 6 Plus");
  base::Settings::shared().set("device.system_version", "9.3.2");
  AIFAppContext& context = AIFAppContext::sharedInstance();
  // Spaces in the model are percent-encoded to %20.
  EXPECT_EQ(context.m(), "iPhone%206%20Plus");
  // ostype2 is "ios" plus the major version: "9.3.2" gives "ios9".
  EXPECT_EQ(context.ostype2(), "ios9");
  EXPECT_EQ(context.cv(), "1");
  EXPECT_EQ(context.channelID(), "A01");
  EXPECT_EQ(context.from(), "mobile");
  std::string uuid = context.i();
  EXPECT_EQ(base::UserDefaults::standard().stringForKey("RTUUID"), uuid);

  // Before any page is set, both the current page and bp are "-1".
  EXPECT_EQ(context.currentPageNumber(), "-1");
  EXPECT_EQ(context.bp(), "-1");
  context.setCurrentPageNumber("3");
  context.setCurrentPageNumber("4");
  EXPECT_EQ(context.currentPageNumber(), "4");
  // bp holds the page set just before the current one: setting 3, then 4, gives current 4 and bp
  // 3.
  EXPECT_EQ(context.bp(), "3");

  std::string guid = context.guid();
  // The guid is stored in a file in the documents directory. After a relaunch it is read back from
  // that file, while the page number starts again at "-1".
  EXPECT_EQ(base::readFile(base::AppDirectories::documents() + "/RTGuid.string"), guid);
  base::driving::simulateRelaunch();
  EXPECT_EQ(AIFAppContext::sharedInstance().guid(), guid);  // read back from the file
  EXPECT_EQ(AIFAppContext::sharedInstance().currentPageNumber(), "-1");
}

TEST(DeviceIdentifierTest, MachineNamesAndSystemType) {
  // Known machine identifiers map to display names, and an unknown one such as "iPhone9,9" comes
  // back unchanged.
  EXPECT_EQ(AIF_machineType("iPhone3,1"), "iPhone 4");
  EXPECT_EQ(AIF_machineType("iPhone5,1"), "iPhone 5(AT&T)");
  EXPECT_EQ(AIF_machineType("x86_64"), "Simulator");
  EXPECT_EQ(AIF_machineType("iPhone9,9"), "iPhone9,9");
  base::Settings::shared().set("device.system_version", "");
  // With no system version, the type is plain "ios" with no number.
  EXPECT_EQ(AIF_ostype(), "ios");
}

TEST(DeviceIdentifierTest, UdidLivesInTheKeychainOnly) {
  std::string udid = AIF_udid();
  EXPECT_FALSE(udid.empty());
  // On first use, the udid and the uuid hold the same value.
  EXPECT_EQ(udid, AIF_uuid());
  EXPECT_EQ(base::Keychain::shared().read("com.tvlApps", "tvlAppsUDID"), udid);
  EXPECT_EQ(AIFUDIDGenerator::sharedInstance().UDID(), udid);
  // A reinstall keeps the keychain, so the device keeps its UDID.
  base::driving::simulateReinstall();
  EXPECT_EQ(AIF_udid(), udid);
  // After a reinstall, the udid is read back from the keychain and stays the same, while the uuid
  // is made anew and differs.
  EXPECT_NE(AIF_uuid(), udid);
}

TEST(DeviceIdentifierTest, MacAddressDigestIsStored) {
  std::string digest = AIF_macaddressMD5();
  // Without a MAC address the digest is a fixed marker. Otherwise it is a 32-character hex digest,
  // also cached in user defaults.
  if (AIF_macaddress().empty()) {
    EXPECT_EQ(digest, "macaddress_empty");
  } else {
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("MACAddressMD5"), digest);
  }
}

}  // namespace
