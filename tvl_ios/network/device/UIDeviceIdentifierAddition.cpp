/*
 * Derives device identifiers for the request layer. Each value is read first from the user
 * defaults, and is computed and stored there only when it is absent, so later calls return the
 * same text. AIF_udid falls back to AIF_uuid and saves that value through the UDID generator.
 * AIF_macaddressMD5 hashes AIF_macaddress, which in turn reads localMAC. AIF_machineType maps a
 * hardware identifier through a fixed table, and AIF_ostype trims the system version to its major
 * part.
 */
#include "tvl_ios/network/device/UIDeviceIdentifierAddition.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/base/device_info.h"
#include "platform/base/digest.h"
#include "platform/base/user_defaults.h"
#include "tvl_ios/network/device/AIFUDIDGenerator.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"

namespace {

// An absent key and a stored empty text both read as "", so callers treat either one as not yet
// stored.
std::string storedText(const std::string& key) {
  return base::UserDefaults::standard().stringForKey(key).value_or("");
}

}  // namespace

std::string AIF_createUUID() {
  return base::uuidString();
}

std::string AIF_uuid() {
  // The identifier is created once and then read back from the defaults, so the value returned is
  // the stored one. An empty stored text counts as missing and is replaced.
  if (storedText("RTUUID").empty()) {
    base::UserDefaults::standard().setString(AIF_createUUID(), "RTUUID");
  }
  return storedText("RTUUID");
}

std::string AIF_udid() {
  // A missing UDID and an empty one are both replaced with the stored RTUUID, so once it is saved,
  // AIF_udid and AIF_uuid give the same text.
  std::string udid = AIFUDIDGenerator::sharedInstance().UDID().value_or("");
  if (udid.empty()) {
    udid = AIF_uuid();
    AIFUDIDGenerator::sharedInstance().saveUDID(udid);
  }
  return udid;
}

std::string AIF_macaddress() {
  std::string stored = storedText("macAddress");
  if (!stored.empty()) return stored;
  std::optional<std::string> mac = localMAC();
  // When no address is found, "" is returned without storing anything, so the next call asks the
  // interface again.
  if (!mac) return "";
  base::UserDefaults::standard().setString(*mac, "macAddress");
  return *mac;
}

std::string AIF_macaddressMD5() {
  std::string stored = storedText("MACAddressMD5");
  if (!stored.empty()) return stored;
  std::string mac = AIF_macaddress();
  // The fallback text is not stored, so a later call that finds an address still computes and
  // stores its digest.
  if (mac.empty()) return "macaddress_empty";
  std::string digest = AX_md5(mac);
  base::UserDefaults::standard().setString(digest, "MACAddressMD5");
  return digest;
}

std::string AIF_machineType() {
  return AIF_machineType(base::hardwareMachine());
}

std::string AIF_machineType(const std::string& hardwareIdentifier) {
  static const std::map<std::string, std::string> kNames = {
      {"iPhone1,1", "iPhone 1G"},
      {"iPhone1,2", "iPhone 3G"},
      {"iPhone2,1", "iPhone 3GS"},
      {"iPhone3,1", "iPhone 4"},
      {"iPhone4,1", "iPhone 4S"},
      {"iPhone5,1", "iPhone 5(AT&T)"},
      {"iPhone5,2", "iPhone 5(GSM/CDMA)"},
      {"iPhone3,2", "Verizon iPhone 4"},
      {"iPod1,1", "iPod Touch 1G"},
      {"iPod2,1", "iPod Touch 2G"},
      {"iPod3,1", "iPod Touch 3G"},
      {"iPod4,1", "iPod Touch 4G"},
      {"iPod5,1", "iPod Touch 5G"},
      {"iPad1,1", "iPad"},
      {"iPad2,1", "iPad 2 (WiFi)"},
      {"iPad2,2", "iPad 2 (GSM)"},
      {"iPad2,3", "iPad 2 (CDMA)"},
      {"iPad2,5", "iPad Mini (WiFi)"},
      {"iPad2,6", "iPad Mini (GSM)"},
      {"iPad2,7", "iPad Mini (CDMA)"},
      {"iPad3,1", "iPad 3 (WiFi)"},
      {"iPad3,2", "iPad 3 (GSM)"},
      {"iPad3,3", "iPad 3 (CDMA)"},
      {"iPad3,4", "iPad 4 (WiFi)"},
      {"iPad3,5", "iPad 4 (GSM)"},
      {"iPad3,6", "iPad 4 (CDMA)"},
      {"i386", "Simulator"},
      {"x86_64", "Simulator"},
  };
  // The lookup is exact. An identifier not in the table comes back unchanged, e.g. "iPhone9,9"
  // gives "iPhone9,9".
  auto it = kNames.find(hardwareIdentifier);
  return it == kNames.end() ? hardwareIdentifier : it->second;
}

std::string AIF_ostype() {
  std::string version = base::systemVersion();
  // find gives npos when there is no dot, and substr(0, npos) keeps the whole text. So "7.1.2"
  // gives "ios7", "8" gives "ios8" and "" gives "ios".
  return "ios" + version.substr(0, version.find('.'));
}

std::optional<std::string> localMAC() {
  std::string interface = base::primaryInterface(base::interfaceAddresses());
  // With no primary interface there is no address to read.
  if (interface.empty()) return std::nullopt;
  return base::linkLevelAddress(interface);
}
