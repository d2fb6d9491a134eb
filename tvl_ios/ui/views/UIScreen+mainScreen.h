// The main screen's scale and resolution. Thread-safe (reads the screen settings).
#pragma once

#include <string>

double mainScreenScale();
bool isMainScreenRetina();
// The screen size in pixels as "%.0f*%.0f" ("750*1334").
std::string screenResolution();
