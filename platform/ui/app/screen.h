// The phone's screen: its bounds in points and its scale (pixels per point), from the settings
// "screen.width", "screen.height" and "screen.scale" (375 x 667 at scale 2 by default; 320 x 568
// and 414 x 736 screens are the other sizes the application knows). Read on every call, so a
// test may change the settings. Thread-safe.
#pragma once

#include "platform/ui/views/geometry.h"

namespace ui {

class Screen {
 public:
  static Screen& mainScreen();

  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Rect bounds() const;
  double scale() const;

 private:
  Screen() = default;
};

}  // namespace ui
