// The main screen's size in points, which many layouts divide up, and the design's rules on it:
// the height scale and the heights of the bars screens draw.
#pragma once

#include "platform/ui/app/screen.h"
#include "platform/ui/views/geometry.h"

// Heights of the bar a screen draws at its top (status bar included) and of the tab bar below
// the tabs' screens.
inline constexpr double kTVLNavBarHeight = 64;
inline constexpr double kTVLTabBarHeight = 49;

inline ui::Size TVLScreenSize() {
  return ui::Screen::mainScreen().bounds().size;
}

inline double TVLScreenWidth() {
  return TVLScreenSize().width;
}

inline double TVLScreenHeight() {
  return TVLScreenSize().height;
}

// Heights drawn for the 667-point screen grow with the screen's height, except on the
// 736-point screens, where they stay as drawn. The scale, for layouts that multiply by it:
inline double TVLHeightScale() {
  const double height = TVLScreenHeight();
  return height == 736 ? 1 : height / 667;
}

// and one design height scaled (design * height / 667).
inline double TVLScaledHeight(double designHeight) {
  const double height = TVLScreenHeight();
  return height == 736 ? designHeight : designHeight * height / 667;
}
