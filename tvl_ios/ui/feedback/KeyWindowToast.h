// A toast centred on the key window for the toast's usual 1.5 seconds: the one place the
// shared list and input components show one. Main thread only.
#pragma once

#include <string>

void showKeyWindowToast(const std::string& message);
