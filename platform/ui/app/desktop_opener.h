// Hands a web link to the desktop (for the runnable client, which registers it as the http and
// https URL handler): runs `program` (xdg-open by default) with the URL as its one argument,
// through an argument vector, never a shell. Thread-safe.
#pragma once

#include <string>

namespace ui {

// False, without running anything, for a URL that is not http(s) or holds spaces or control
// characters, or when the program cannot be started. The child is reaped in the background.
bool openURLOnDesktop(const std::string& url, const std::string& program = "xdg-open");

}  // namespace ui
