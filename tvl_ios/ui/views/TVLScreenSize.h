// The main screen's width in points, which many layouts divide up.
#pragma once

#include "platform/ui/app/screen.h"

inline double TVLScreenWidth() {
  return ui::Screen::mainScreen().bounds().width();
}
