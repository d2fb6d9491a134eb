// The device's UDID, kept in the keychain under the service "com.tvlApps" and the account
// "tvlAppsUDID". It is never published anywhere other programs could read it. Thread-safe
// (the keychain is).
#pragma once

#include <optional>
#include <string>

class AIFUDIDGenerator {
 public:
  static AIFUDIDGenerator& sharedInstance();

  AIFUDIDGenerator(const AIFUDIDGenerator&) = delete;
  AIFUDIDGenerator& operator=(const AIFUDIDGenerator&) = delete;

  // The stored UDID; nullopt when there is none (or it is empty).
  std::optional<std::string> UDID();
  // Stores `udid`, replacing what was there; a failure is logged.
  void saveUDID(const std::string& udid);

  // The keychain item of `identifier` (the account) under the service "com.tvlApps".
  std::optional<std::string> searchKeychainCopyMatching(const std::string& identifier);
  bool createKeychainValue(const std::string& value, const std::string& identifier);
  bool updateKeychainValue(const std::string& value, const std::string& identifier);
  void deleteKeychainValue(const std::string& identifier);

 private:
  AIFUDIDGenerator() = default;
};
