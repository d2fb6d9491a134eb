// How the invitation endpoints show a failed answer's message: a toast on the window or an
// alert with the one button "OK". One function per display, so every manager shows it the same
// way. Main thread only.
#pragma once

#include <string>

// The plain toast (1.5 seconds, centred) on the key window; nothing for an empty text.
void TVLToastOnWindow(const std::string& text);

// An alert without a title, with `message` (may be empty) and the button "OK".
void TVLAlertWithOK(const std::string& message);
