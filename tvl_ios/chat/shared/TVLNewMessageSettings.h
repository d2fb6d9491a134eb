// The user's three switches for new chat messages, stored through TVLUserPassport as "1" (on)
// and "0" (off): announce new messages at all, with the sound, with vibration. The facade reads
// them at every new message; the settings screen reads and writes them. Main thread only.
#pragma once

#include <optional>

#include "platform/base/value.h"

struct TVLNewMessageSettings {
  bool receive = true;
  bool sound = true;
  bool vibrate = false;
};

// A stored switch: nullopt when nothing usable is stored (absent, "" or null), otherwise whether
// its integer value is not 0 ("2" reads as on).
std::optional<bool> TVLStoredSwitch(const base::Value& stored);

// The stored switches, each missing one at its default (receive on, sound on, vibration off).
TVLNewMessageSettings TVLReadNewMessageSettings();
