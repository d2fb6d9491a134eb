/*
 * Reads the screen size and scale from the shared settings on every call, falling back to the
 * defaults when a value is not strictly between 0 and 100000.
 */
#include "platform/ui/app/screen.h"

#include "platform/base/settings.h"

namespace ui {
namespace {

double positive(const char* key, double fallback) {
  double v = base::Settings::shared().real(key, fallback);
  return v > 0 && v < 100000 ? v : fallback;
}

}  // namespace

Screen& Screen::mainScreen() {
  static Screen* screen = new Screen;
  return *screen;
}

Rect Screen::bounds() const {
  return Rect(0, 0, positive("screen.width", 375), positive("screen.height", 667));
}

double Screen::scale() const {
  double s = positive("screen.scale", 2);
  // A scale above 16 also falls back to 2; for example, 20 gives 2.
  return s <= 16 ? s : 2;
}

}  // namespace ui
