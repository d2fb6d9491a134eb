// The keychain's Secret Service store (GNOME Keyring, KeePassXC and others, through libsecret).
// Items carry three attributes: the keychain directory (so each simulated device keeps its own
// items, as each home has its own file store), the service and the account. Every call ends
// within the "keychain.timeout_seconds" setting: a locked or silent service is an I/O error,
// never a hang. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "platform/base/keychain.h"

namespace base {

class SecretServiceStore {
 public:
  // Whether a Secret Service answers on the session bus. Asked once per process; no session bus
  // means no.
  static bool available();

  // Stores or replaces the item.
  static KeychainStatus store(const std::string& keychainDir, const std::string& service,
                              const std::string& account, const std::string& secret);
  static std::optional<std::string> lookup(const std::string& keychainDir,
                                           const std::string& service, const std::string& account,
                                           KeychainStatus* status);
  // kItemNotFound when there was nothing to remove.
  static KeychainStatus clear(const std::string& keychainDir, const std::string& service,
                              const std::string& account);

  // Makes every store() after the next `count` fail, as a service refusing mid-way would;
  // a negative count lets them all through again.
  static void failStoresAfterForTesting(int count);
};

}  // namespace base
