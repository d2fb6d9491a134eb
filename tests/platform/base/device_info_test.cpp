/*
 * Tests the device-information helpers in two ways: the pure ones run on hand-built interface
 * lists and route files, and the live ones run against the machine running the tests. The
 * "device.interface" setting lives in the shared Settings, so each test that sets it unsets it
 * before returning; otherwise later tests would see the override.
 */
#include "platform/base/device_info.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/settings.h"
#include "tests/support/test_environment.h"

namespace base {
namespace {

using Family = InterfaceAddress::Family;

// ipv4AddressOf takes the IPv4 entry of the named interface, so eth0's link and IPv6 entries are
// passed over. lo gives nothing even though it has an IPv4 address, because loopback entries are
// excluded, and an absent name gives nothing too.
TEST(DeviceInfoTest, TheAddressWalkPassesOverLoopbackAndOtherFamilies) {
  std::vector<InterfaceAddress> entries = {
      {"lo", Family::kIPv4, "127.0.0.1", true, true},
      {"eth0", Family::kLink, "02:42:AC:11:00:02", false, true},
      {"eth0", Family::kIPv6, "fe80::42:acff:fe11:2", false, true},
      {"eth0", Family::kIPv4, "172.17.0.2", false, true},
      {"wlan0", Family::kIPv4, "192.168.1.5", false, true},
  };
  EXPECT_EQ(ipv4AddressOf(entries, "eth0"), "172.17.0.2");
  EXPECT_EQ(ipv4AddressOf(entries, "wlan0"), "192.168.1.5");
  EXPECT_FALSE(ipv4AddressOf(entries, "lo").has_value());
  EXPECT_FALSE(ipv4AddressOf(entries, "en0").has_value());

  // The setting outranks whatever primaryInterface would pick on its own.
  Settings::shared().set("device.interface", "wlan0");
  EXPECT_EQ(primaryInterface(entries), "wlan0");
  Settings::shared().unset("device.interface");
}

TEST(DeviceInfoTest, ReadsTheDefaultRouteWithTheLowestMetric) {
  std::string path = tvltest::home() + "/route";
  std::ofstream(path) << "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\n"
                         "eth1\t0011A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\n"
                         "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\n"
                         "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\n"
                         "down0\t00000000\t0100A8C0\t0002\t0\t0\t1\t00000000\t0\n"
                         "garbage line\n";
  // eth0 beats wlan0 by its metric of 100 against 600. eth1 and down0 are passed over despite
  // lower metrics, and the unparseable last line is skipped rather than failing the read.
  EXPECT_EQ(defaultRouteInterface(path), "eth0");
  std::ofstream(path) << "Iface\tDestination\n";
  EXPECT_FALSE(defaultRouteInterface(path).has_value());
  EXPECT_FALSE(defaultRouteInterface(tvltest::home() + "/missing").has_value());
}

TEST(DeviceInfoTest, ReportsTheSystemAndTheRealInterfaces) {
  EXPECT_EQ(deviceModel(), "iPhone");
  EXPECT_FALSE(systemName().empty());
  EXPECT_FALSE(systemVersion().empty());
  EXPECT_FALSE(hardwareMachine().empty());

  std::vector<InterfaceAddress> entries = interfaceAddresses();
  bool sawLoopback = false;
  for (const InterfaceAddress& entry : entries) {
    if (entry.loopback && entry.family == Family::kIPv4) {
      sawLoopback = true;
      EXPECT_EQ(entry.address, "127.0.0.1");
    }
  }
  EXPECT_TRUE(sawLoopback);
  EXPECT_EQ(linkLevelAddress("lo"), "00:00:00:00:00:00");
  EXPECT_FALSE(linkLevelAddress("no-such-interface").has_value());

  // Whatever the machine has, the device's address is a non-loopback IPv4 address or nothing.
  if (std::optional<std::string> ip = deviceIPv4Address()) {
    EXPECT_NE(*ip, "127.0.0.1");
  }
  // Pointing the device at the loopback interface leaves no address, since loopback addresses are
  // excluded.
  Settings::shared().set("device.interface", "lo");
  EXPECT_FALSE(deviceIPv4Address().has_value());
  Settings::shared().unset("device.interface");
}

}  // namespace
}  // namespace base
