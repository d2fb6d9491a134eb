/*
 * Reads device identity: IDFV gives the vendor identifier from settings, and modelName gives the
 * trimmed device model.
 */
#include "tvl_ios/network/device/UIDevice+Hardware.h"

#include "platform/base/device_info.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "tvl_ios/network/services/TVLComUtil.h"

std::string IDFV() {
  // Systems older than 6.0 get "".
  if (TVLComUtil::compareVersions(base::systemVersion(), "6.0") < 0) return "";
  return base::Settings::shared().string("device.vendor_identifier");
}

std::string modelName() {
  return base::trimWhitespace(base::deviceModel());
}
