/*
 * Reads the three new-message switches. Each is read through TVLStoredSwitch, and any switch with
 * nothing usable stored falls back to the struct's own default.
 */
#include "tvl_ios/chat/shared/TVLNewMessageSettings.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/session/TVLUserPassport.h"

std::optional<bool> TVLStoredSwitch(const base::Value& stored) {
  if (stored.is_null() || (stored.is_string() && stored.get<std::string>().empty())) {
    return std::nullopt;
  }
  // Any non-zero integer counts as on.
  return base::intValue(stored) != 0;
}

TVLNewMessageSettings TVLReadNewMessageSettings() {
  TVLNewMessageSettings defaults;
  return {TVLStoredSwitch(TVLUserPassport::isReceiveNewMsg()).value_or(defaults.receive),
          TVLStoredSwitch(TVLUserPassport::isVoice()).value_or(defaults.sound),
          TVLStoredSwitch(TVLUserPassport::isShakeOn()).value_or(defaults.vibrate)};
}
