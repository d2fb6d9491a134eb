/*
 * Stores and reads the device UDID as one keychain item under a fixed service and account.
 * saveUDID picks update or create by whether a read finds an item. The wrappers report success
 * only on kSuccess.
 */
#include "tvl_ios/network/device/AIFUDIDGenerator.h"

#include "platform/base/keychain.h"
#include "platform/base/log_sink.h"

namespace {

constexpr const char* kService = "com.tvlApps";
constexpr const char* kUDIDAccount = "tvlAppsUDID";

}  // namespace

AIFUDIDGenerator& AIFUDIDGenerator::sharedInstance() {
  // The function-local static is initialised once even with concurrent callers. The object is
  // never deleted, so the reference stays valid at exit.
  static AIFUDIDGenerator* generator = new AIFUDIDGenerator;
  return *generator;
}

std::optional<std::string> AIFUDIDGenerator::UDID() {
  std::optional<std::string> udid = searchKeychainCopyMatching(kUDIDAccount);
  if (udid && udid->empty()) return std::nullopt;
  return udid;
}

void AIFUDIDGenerator::saveUDID(const std::string& udid) {
  // An item that reads back as an empty string still counts as existing here, so it is updated.
  bool saved = searchKeychainCopyMatching(kUDIDAccount) ? updateKeychainValue(udid, kUDIDAccount)
                                                        : createKeychainValue(udid, kUDIDAccount);
  if (!saved) base::logWarning("the device identifier could not be kept in the keychain");
}

std::optional<std::string> AIFUDIDGenerator::searchKeychainCopyMatching(
    const std::string& identifier) {
  return base::Keychain::shared().read(kService, identifier);
}

bool AIFUDIDGenerator::createKeychainValue(const std::string& value,
                                           const std::string& identifier) {
  return base::Keychain::shared().add(kService, identifier, value) ==
         base::KeychainStatus::kSuccess;
}

bool AIFUDIDGenerator::updateKeychainValue(const std::string& value,
                                           const std::string& identifier) {
  return base::Keychain::shared().update(kService, identifier, value) ==
         base::KeychainStatus::kSuccess;
}

void AIFUDIDGenerator::deleteKeychainValue(const std::string& identifier) {
  // The keychain status is ignored, so removing an absent item goes unnoticed.
  base::Keychain::shared().remove(kService, identifier);
}
