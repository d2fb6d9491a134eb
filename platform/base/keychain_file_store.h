// The keychain's file store: every item in one property list, "<dir>/items.plist", the directory
// at mode 0700 and the file at 0600. Used where no Secret Service runs, and read once more when
// items move from it to the Secret Service. Not thread-safe; the keychain serialises calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/keychain.h"

namespace base {

struct KeychainItem {
  std::string service;
  std::string account;
  std::string secret;
};

class KeychainFileStore {
 public:
  explicit KeychainFileStore(std::string dir) : dir_(std::move(dir)) {}

  // Mode decides what an existing or missing item means, as in Keychain::add/update/set.
  enum class Mode { kAdd, kUpdate, kSet };
  KeychainStatus write(const std::string& service, const std::string& account,
                       const std::string& secret, Mode mode);
  std::optional<std::string> read(const std::string& service, const std::string& account,
                                  KeychainStatus* status);
  KeychainStatus remove(const std::string& service, const std::string& account);

  // Every item, or nullopt when the file is damaged. No file means no items.
  std::optional<std::vector<KeychainItem>> items() const;
  bool exists() const;

 private:
  std::string dir_;
};

}  // namespace base
