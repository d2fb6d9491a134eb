// The keychain stand-in: generic-password items, each a secret under a service and an account.
// Items live in one property list file in the keychain directory (the "keychain.dir" setting,
// default "<home>/keychain"), which is kept at mode 0700 and its file at 0600, readable by the
// owner only. The directory is outside what a reinstall removes.
//
// Every call reads or writes the file, so there is no memory state to lose. Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace base {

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

 private:
  enum class Mode { kAdd, kUpdate, kSet };

  Keychain() = default;
  KeychainStatus write(const std::string& service, const std::string& account,
                       const std::string& secret, Mode mode);

  std::mutex mu_;
};

}  // namespace base
