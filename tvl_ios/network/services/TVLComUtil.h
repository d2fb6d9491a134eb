// The launch kind of the process and a few device facts.
//
// The launch kind is decided once per process, when the singleton is first asked for, from the
// version kept in the keychain (service "TVL.com", account "appVersion", which survives removal
// of the application) and the user-defaults flag "kApplacationOpenSateNormalOpen" (which does
// not). Callers read it through the singleton only: computing it changes the stored state.
//
// Thread-safe.
#pragma once

#include <memory>
#include <string>

// The kinds are distinct bits, so callers test sets of them.
enum TVLLaunchKind : unsigned {
  TVLLaunchKindNormal = 1,
  TVLLaunchKindFirstInstall = 2,
  // Also the answer of the launch after a first install, and of any launch of an unchanged
  // version before the defaults flag was ever set.
  TVLLaunchKindReinstall = 4,
  TVLLaunchKindUpgrade = 8,
};

class TVLComUtil {
 public:
  // The singleton, created once per process; creating it computes the launch kind.
  static std::shared_ptr<TVLComUtil> shareTVLComUtil();

  // The launch kind of this process.
  TVLLaunchKind appOpenSate() const { return appOpenSate_; }

  // Computes the launch kind and stores the running version; a second call answers differently.
  static TVLLaunchKind computeAppOpenSate();

  // Compares two version texts component by component as numbers, a missing component counting
  // as 0: negative, zero or positive as `a` is older, the same or newer than `b`.
  static int compareVersions(const std::string& a, const std::string& b);

  // The device's IPv4 address in dotted form; "10.0.0.1" when the device has none.
  static std::string getIPAddress();

  // Device information.
  static double systemVersion();
  static std::string getSystemNameStr();
  static std::string getSystemVersionStr();
  static std::string getDeviceModelStr();
  // The screen in whole points, "width*height".
  static std::string getDeviceScreenStr();
  // The cellular carrier's name; "" without one.
  static std::string getCarrier();
  // The link-level address of the device's interface, "AA:BB:CC:DD:EE:FF"; "" when unknown.
  static std::string macaddress();
  // The user-defaults string "UUID", created and stored on first use.
  static std::string getUUID();
  // The hardware machine identifier.
  static std::string getDeviceVer();
  static bool isIpad();

  explicit TVLComUtil(TVLLaunchKind kind) : appOpenSate_(kind) {}

 private:
  TVLLaunchKind appOpenSate_;
};
