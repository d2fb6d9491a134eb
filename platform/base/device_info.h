// What the device says about itself: system name and version and model (settings, as a phone
// would report them), and its network interfaces from the kernel. "The device's IP" is
// deviceIPv4Address(): Linux has no fixed interface name, so the interface is the setting
// "device.interface" when set, else the one carrying the default route, else the first
// non-loopback interface with an IPv4 address. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Settings "device.system_name", "device.system_version", "device.model".
std::string systemName();
std::string systemVersion();
std::string deviceModel();
// The kernel's machine string ("x86_64").
std::string hardwareMachine();

struct InterfaceAddress {
  enum class Family { kIPv4, kIPv6, kLink, kOther };

  std::string name;  // "eth0", "wlan0", "lo"
  Family family = Family::kOther;
  // Dotted IPv4, IPv6 text, or the link-level address as "AA:BB:CC:DD:EE:FF"; "" for kOther.
  std::string address;
  bool loopback = false;
  bool up = false;
};

// Every address of every interface, in the kernel's order (getifaddrs). Empty on failure.
std::vector<InterfaceAddress> interfaceAddresses();

// The IPv4 address of interface `name` among `entries`. The walk passes over loopback and
// non-IPv4 entries instead of stopping at them.
std::optional<std::string> ipv4AddressOf(const std::vector<InterfaceAddress>& entries,
                                         std::string_view name);

// The interface of the default route with the lowest metric, read from a routing table in the
// format of /proc/net/route; nullopt when there is none or the file cannot be read.
std::optional<std::string> defaultRouteInterface(const std::string& routeTable = "/proc/net/route");

// The interface the device's IP is read from (see above); "" when there is none.
std::string primaryInterface(const std::vector<InterfaceAddress>& entries);

// The IPv4 address of primaryInterface(); nullopt when it has none.
std::optional<std::string> deviceIPv4Address();

// The link-level (MAC) address of interface `name`, "AA:BB:CC:DD:EE:FF"; nullopt when unknown.
std::optional<std::string> linkLevelAddress(std::string_view name);

}  // namespace base
