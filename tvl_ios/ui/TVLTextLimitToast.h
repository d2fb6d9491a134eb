// The one place the text-limit helpers show their toast: `message` centred on the key window
// for 0.2 seconds, taking no touches. Kept behind this function so the shared toast of the
// kits can take its place without touching the callers. Main thread only.
#pragma once

#include <string>

inline constexpr double kTextLimitToastDuration = 0.2;

void showTextLimitToast(const std::string& message);
