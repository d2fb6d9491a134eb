/*
 * Builds the server base address on every call from the settings address and the bundle's short
 * version, so a change to either is seen by the next request.
 */
#include "tvl_ios/network/request/AIFServiceTvl.h"

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/format.h"
#include "platform/base/settings.h"

std::string AIFServiceTvl::onlineApiBaseUrl() const {
  base::Value shortVersion =
      base::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString");
  // The trailing "&" lets a method name, appended as it stands, follow the last query field.
  return base::Settings::shared().string("server.address") +
         base::format("/interface?version=2.0&Ttype=ios&Tversion=%@&", shortVersion);
}
