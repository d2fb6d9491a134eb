// Device identity helpers of the request layer. Identifiers are kept in the user defaults
// ("RTUUID", "macAddress", "MACAddressMD5") and, for the UDID, in the keychain (see
// AIFUDIDGenerator). Nothing in the application asks for them today. Thread-safe.
#pragma once

#include <optional>
#include <string>

// A new UUID text.
std::string AIF_createUUID();
// The stored "RTUUID", created and stored on first use.
std::string AIF_uuid();
// The keychain's UDID; when there is none, AIF_uuid(), which is then saved as the UDID.
std::string AIF_udid();
// The stored "macAddress"; otherwise the link-level address of the device's interface, stored
// when found; "" when there is none.
std::string AIF_macaddress();
// The stored "MACAddressMD5"; otherwise the MD5 of AIF_macaddress(), stored;
// "macaddress_empty" when there is no address.
std::string AIF_macaddressMD5();
// The hardware identifier as a display name ("iPhone3,1" gives "iPhone 4", "x86_64"
// "Simulator"); an identifier without a name as it is.
std::string AIF_machineType();
std::string AIF_machineType(const std::string& hardwareIdentifier);
// "ios" followed by the major system version; "ios" alone without a version.
std::string AIF_ostype();
// The six link-level address bytes of the device's interface, "%02X:...:%02X"; nullopt when
// they cannot be read.
std::optional<std::string> localMAC();
