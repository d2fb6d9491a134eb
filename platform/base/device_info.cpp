/*
 * Reports the device's identity from settings and uname, and lists network interfaces from
 * getifaddrs as InterfaceAddress values. deviceIPv4Address takes one snapshot with
 * interfaceAddresses, has primaryInterface pick a name (setting, routing table, then the
 * snapshot), and looks that name up in the same snapshot with ipv4AddressOf. Nothing is cached, so
 * each call reads the kernel afresh.
 */
#include "platform/base/device_info.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include "platform/base/settings.h"

namespace base {
namespace {

// Formats at most eight address bytes as upper-case hex pairs joined by colons, the first pair
// without one: six Ethernet bytes give 17 characters, and a zero sll_halen gives "".
std::string linkAddressText(const sockaddr_ll* link) {
  std::string text;
  for (int i = 0; i < link->sll_halen && i < 8; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : ":%02X", link->sll_addr[i]);
    text += byte;
  }
  return text;
}

// Flags are read before the null check, so an entry without an address still has its name and
// loopback and up state, with family kOther and an empty address, as do families other than IPv4,
// IPv6 and packet.
InterfaceAddress entryOf(const ifaddrs* ifa) {
  InterfaceAddress entry;
  entry.name = ifa->ifa_name ? ifa->ifa_name : "";
  entry.loopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
  entry.up = (ifa->ifa_flags & IFF_UP) != 0;
  const sockaddr* addr = ifa->ifa_addr;
  if (addr == nullptr) return entry;
  char text[INET6_ADDRSTRLEN] = {};
  if (addr->sa_family == AF_INET) {
    entry.family = InterfaceAddress::Family::kIPv4;
    const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) entry.address = text;
  } else if (addr->sa_family == AF_INET6) {
    entry.family = InterfaceAddress::Family::kIPv6;
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
    if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) entry.address = text;
  } else if (addr->sa_family == AF_PACKET) {
    entry.family = InterfaceAddress::Family::kLink;
    entry.address = linkAddressText(reinterpret_cast<const sockaddr_ll*>(addr));
  }
  return entry;
}

}  // namespace

std::string systemName() {
  return Settings::shared().string("device.system_name");
}
std::string systemVersion() {
  return Settings::shared().string("device.system_version");
}
std::string deviceModel() {
  return Settings::shared().string("device.model");
}

std::string hardwareMachine() {
  utsname info{};
  if (uname(&info) != 0) return "";
  return info.machine;
}

std::vector<InterfaceAddress> interfaceAddresses() {
  std::vector<InterfaceAddress> entries;
  ifaddrs* list = nullptr;
  // The list is freed only after every entry has been copied into owned strings.
  if (getifaddrs(&list) != 0) return entries;
  for (const ifaddrs* ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
    entries.push_back(entryOf(ifa));
  }
  freeifaddrs(list);
  return entries;
}

std::optional<std::string> ipv4AddressOf(const std::vector<InterfaceAddress>& entries,
                                         std::string_view name) {
  for (const InterfaceAddress& entry : entries) {
    // When an interface has several IPv4 addresses, the first in kernel order wins.
    if (entry.loopback || entry.family != InterfaceAddress::Family::kIPv4) continue;
    if (entry.name == name && !entry.address.empty()) return entry.address;
  }
  return std::nullopt;
}

std::optional<std::string> defaultRouteInterface(const std::string& routeTable) {
  std::ifstream in(routeTable);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);  // column titles
  std::optional<std::string> best;
  long bestMetric = std::numeric_limits<long>::max();
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, destination, gateway, flags, refCount, use, metric, mask;
    // Lines with fewer than eight fields are skipped.
    if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) {
      continue;
    }
    constexpr long kRouteUp = 0x1;
    long flagBits = std::strtol(flags.c_str(), nullptr, 16);
    long metricValue = std::strtol(metric.c_str(), nullptr, 10);
    // A default route has an all-zero destination and mask, in the table's hex, and the 0x1 flag
    // bit set. The strictly lower metric wins: with wlan0 at 600 and eth0 at 100 the result is
    // eth0, and on a tie the earlier line stays.
    if (destination != "00000000" || mask != "00000000" || !(flagBits & kRouteUp)) continue;
    if (metricValue < bestMetric) {
      best = name;
      bestMetric = metricValue;
    }
  }
  return best;
}

std::string primaryInterface(const std::vector<InterfaceAddress>& entries) {
  std::string configured = Settings::shared().string("device.interface");
  // A configured name is returned even when no entry carries it; deviceIPv4Address then yields
  // nullopt.
  if (!configured.empty()) return configured;
  if (std::optional<std::string> routed = defaultRouteInterface()) return *routed;
  for (const InterfaceAddress& entry : entries) {
    if (!entry.loopback && entry.family == InterfaceAddress::Family::kIPv4 &&
        !entry.address.empty()) {
      return entry.name;
    }
  }
  return "";
}

std::optional<std::string> deviceIPv4Address() {
  std::vector<InterfaceAddress> entries = interfaceAddresses();
  return ipv4AddressOf(entries, primaryInterface(entries));
}

std::optional<std::string> linkLevelAddress(std::string_view name) {
  for (const InterfaceAddress& entry : interfaceAddresses()) {
    if (entry.family == InterfaceAddress::Family::kLink && entry.name == name &&
        !entry.address.empty()) {
      return entry.address;
    }
  }
  return std::nullopt;
}

}  // namespace base
