/*
 * Reads the main screen's scale and bounds afresh on each call.
 */
#include "tvl_ios/ui/views/UIScreen+mainScreen.h"

#include "platform/base/format.h"
#include "platform/ui/app/screen.h"

double mainScreenScale() {
  return ui::Screen::mainScreen().scale();
}

bool isMainScreenRetina() {
  return mainScreenScale() > 1;
}

std::string screenResolution() {
  const ui::Rect bounds = ui::Screen::mainScreen().bounds();
  const double scale = mainScreenScale();
  // Bounds are in points, so 375 by 667 at scale 2 gives "750*1334".
  return base::format("%.0f*%.0f", bounds.width() * scale, bounds.height() * scale);
}
