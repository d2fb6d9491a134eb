// The keychain: generic-password items, each a secret under a service and an account.
// Items live in the desktop's Secret Service when one answers on the session bus, else in a
// property list file in the keychain directory (the "keychain.dir" setting, default
// "<home>/keychain", mode 0700, file 0600). The "keychain.store" setting forces "file" or
// "secret_service"; "auto" (the default) chooses. Items found in the file while the Secret
// Service is in use move there. Either store outlives a reinstall: the
// directory is outside what a reinstall removes, and Secret Service items are keyed by it.
//
// Every call reads or writes the store, so there is no memory state to lose. Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace base {

enum class KeychainStore { kFile, kSecretService };

enum class KeychainStatus {
  kSuccess,
  kDuplicateItem,  // add() of an item that exists
  kItemNotFound,   // update(), read() or remove() of an item that does not
  kIoError,        // the store could not be read or written
};

class Keychain {
 public:
  static Keychain& shared();

  Keychain(const Keychain&) = delete;
  Keychain& operator=(const Keychain&) = delete;

  KeychainStatus add(const std::string& service, const std::string& account,
                     const std::string& secret);
  KeychainStatus update(const std::string& service, const std::string& account,
                        const std::string& secret);
  // Adds the item, or updates it when it exists.
  KeychainStatus set(const std::string& service, const std::string& account,
                     const std::string& secret);
  // The secret; *status (when given) says why there is none.
  std::optional<std::string> read(const std::string& service, const std::string& account,
                                  KeychainStatus* status = nullptr);
  KeychainStatus remove(const std::string& service, const std::string& account);

  // The keychain directory now in use.
  static std::string directory();
  // The store now in use; says so in a log line whenever it changes.
  static KeychainStore store();

 private:
  enum class Mode { kAdd, kUpdate, kSet };

  Keychain() = default;
  KeychainStatus write(const std::string& service, const std::string& account,
                       const std::string& secret, Mode mode);
  void moveFileItemsLocked(const std::string& dir);

  std::mutex mu_;
};

}  // namespace base
