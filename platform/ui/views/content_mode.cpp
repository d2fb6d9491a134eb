/*
 * Places content of a given size in a bounds rectangle for each content mode: stretched to fill,
 * scaled about the center keeping its aspect, or unscaled against a side, a corner or the center.
 */
#include "platform/ui/views/content_mode.h"

#include <algorithm>

namespace ui {

Rect contentRectForMode(ContentMode mode, const Rect& bounds, Size content) {
  double bw = bounds.size.width, bh = bounds.size.height;
  double cw = content.width, ch = content.height;
  // Content with a zero or negative side fills the bounds, as ScaleToFill and Redraw do.
  if (mode == ContentMode::ScaleToFill || mode == ContentMode::Redraw || cw <= 0 || ch <= 0) {
    return bounds;
  }
  if (mode == ContentMode::ScaleAspectFit || mode == ContentMode::ScaleAspectFill) {
    double sx = bw / cw, sy = bh / ch;
    // Fit takes the smaller scale and fill the larger. With bounds 200 by 100 and content 50 by
    // 50, fit scales by 2 to 100 by 100 at x 50, and fill scales by 4 to 200 by 200 at y -50.
    double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
    cw *= s;
    ch *= s;
    return Rect(bounds.origin.x + (bw - cw) / 2, bounds.origin.y + (bh - ch) / 2, cw, ch);
  }
  // Unscaled modes start centered on both axes, and each switch then moves only the axis that a
  // mode pins.
  double x = bounds.origin.x + (bw - cw) / 2;
  double y = bounds.origin.y + (bh - ch) / 2;
  switch (mode) {
    case ContentMode::Left:
    case ContentMode::TopLeft:
    case ContentMode::BottomLeft:
      x = bounds.origin.x;
      break;
    case ContentMode::Right:
    case ContentMode::TopRight:
    case ContentMode::BottomRight:
      x = bounds.origin.x + bw - cw;
      break;
    default:
      break;
  }
  switch (mode) {
    case ContentMode::Top:
    case ContentMode::TopLeft:
    case ContentMode::TopRight:
      y = bounds.origin.y;
      break;
    case ContentMode::Bottom:
    case ContentMode::BottomLeft:
    case ContentMode::BottomRight:
      y = bounds.origin.y + bh - ch;
      break;
    default:
      break;
  }
  return Rect(x, y, cw, ch);
}

}  // namespace ui
