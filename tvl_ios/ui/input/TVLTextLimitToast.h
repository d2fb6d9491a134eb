// The one place the text-limit helpers show their toast: `message` centred on the key window
// for 0.2 seconds. Main thread only.
#pragma once

#include <string>

inline constexpr double kTextLimitToastDuration = 0.2;

void showTextLimitToast(const std::string& message);
