/*
 * Decides once per process, under a mutex, what kind of launch this is, and reads device facts.
 * Launch kind compares the keychain's stored version with the bundle's running version, then
 * consults a user-defaults flag; the singleton caches the answer because computing it rewrites
 * both stores. The device readers are independent static lookups into the platform's bundle,
 * settings, defaults and network interfaces.
 */
#include "tvl_ios/network/services/TVLComUtil.h"

#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/device_info.h"
#include "platform/base/digest.h"
#include "platform/base/format.h"
#include "platform/base/keychain.h"
#include "platform/base/process_wide.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

constexpr const char* kVersionService = "TVL.com";
constexpr const char* kVersionAccount = "appVersion";
constexpr const char* kNormalOpenKey = "kApplacationOpenSateNormalOpen";
constexpr const char* kIPFallback = "10.0.0.1";

// Guards the shared slot both in shareTVLComUtil and at process teardown. The teardown swaps the
// instance into `dropped`, which is declared before the lock, so the instance is destroyed only
// after the mutex is released.
std::mutex gComUtilMu;
std::shared_ptr<TVLComUtil>& comUtilSharedSlot() {
  static auto& slot = base::processWide(new std::shared_ptr<TVLComUtil>, [](auto& s) {
    std::shared_ptr<TVLComUtil> dropped;
    std::lock_guard<std::mutex> lock(gComUtilMu);
    dropped.swap(s);
  });
  return slot;
}

std::string runningVersion() {
  return base::stringValue(
      base::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString"));
}

std::vector<long long> versionComponents(const std::string& version) {
  std::vector<long long> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = version.find('.', start);
    // When no dot remains, `dot - start` wraps around and substr takes the rest of the text, so
    // "2.10.1" gives {2, 10, 1}.
    parts.push_back(base::longLongValue(version.substr(start, dot - start)));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

std::shared_ptr<TVLComUtil> TVLComUtil::shareTVLComUtil() {
  std::lock_guard<std::mutex> lock(gComUtilMu);
  std::shared_ptr<TVLComUtil>& slot = comUtilSharedSlot();
  // Only the first caller computes the launch kind; later callers get the cached instance and its
  // stored answer.
  if (!slot) {
    slot = std::make_shared<TVLComUtil>(computeAppOpenSate());
    // Secrets of the session stay in the keychain, which outlives the application; they go
    // when the user defaults they belong to have gone (a reinstall).
    TVLUserPassport::removeSecretsOfRemovedInstallation();
  }
  return slot;
}

TVLLaunchKind TVLComUtil::computeAppOpenSate() {
  base::Keychain& keychain = base::Keychain::shared();
  std::string running = runningVersion();
  std::string stored = keychain.read(kVersionService, kVersionAccount).value_or("");
  // The running version is written before the checks, so any later call in this process finds
  // stored equal to running and never reports a first install or an upgrade.
  keychain.set(kVersionService, kVersionAccount, running);
  if (stored.empty()) return TVLLaunchKindFirstInstall;
  // Numeric comparison, so stored "1.9" against running "1.10" is an upgrade. A stored version
  // that is newer (a downgrade) or equal falls through to the flag check.
  if (compareVersions(stored, running) < 0) return TVLLaunchKindUpgrade;
  base::UserDefaults& defaults = base::UserDefaults::standard();
  if (defaults.boolForKey(kNormalOpenKey)) return TVLLaunchKindNormal;
  // The flag is set only on this path, so a first install or an upgrade leaves it as it was.
  defaults.setBool(true, kNormalOpenKey);
  // The mark went with a damaged defaults file, which is no reinstall.
  if (defaults.startedFromDamagedFile()) return TVLLaunchKindNormal;
  return TVLLaunchKindReinstall;
}

int TVLComUtil::compareVersions(const std::string& a, const std::string& b) {
  std::vector<long long> left = versionComponents(a);
  std::vector<long long> right = versionComponents(b);
  size_t count = std::max(left.size(), right.size());
  for (size_t i = 0; i < count; ++i) {
    // A missing component counts as 0, so "1.2" and "1.2.0" compare equal and return 0.
    long long l = i < left.size() ? left[i] : 0;
    long long r = i < right.size() ? right[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

std::string TVLComUtil::getIPAddress() {
  return base::deviceIPv4Address().value_or(kIPFallback);
}

double TVLComUtil::systemVersion() {
  return base::doubleValue(base::systemVersion());
}

std::string TVLComUtil::getSystemNameStr() {
  return base::systemName();
}

std::string TVLComUtil::getSystemVersionStr() {
  return base::systemVersion();
}

std::string TVLComUtil::getDeviceModelStr() {
  return base::deviceModel();
}

std::string TVLComUtil::getDeviceScreenStr() {
  base::Settings& settings = base::Settings::shared();
  // The sizes are truncated rather than rounded, so 375.9 by 667.0 gives "375*667".
  return base::format("%d*%d", static_cast<int>(settings.real("screen.width")),
                      static_cast<int>(settings.real("screen.height")));
}

std::string TVLComUtil::getCarrier() {
  return base::Settings::shared().string("device.carrier");
}

std::string TVLComUtil::macaddress() {
  std::vector<base::InterfaceAddress> entries = base::interfaceAddresses();
  return base::linkLevelAddress(base::primaryInterface(entries)).value_or("");
}

std::string TVLComUtil::getUUID() {
  base::UserDefaults& defaults = base::UserDefaults::standard();
  std::optional<std::string> stored = defaults.stringForKey("UUID");
  // An empty stored value counts as missing and is replaced by a fresh UUID, which is synchronized
  // to disk at once so later calls return the same value.
  if (stored && !stored->empty()) return *stored;
  std::string uuid = base::uuidString();
  defaults.setString(uuid, "UUID");
  defaults.synchronize();
  return uuid;
}

std::string TVLComUtil::getDeviceVer() {
  return base::hardwareMachine();
}

bool TVLComUtil::isIpad() {
  return base::Settings::shared().string("device.idiom") == "pad";
}
