// How a view's content (an image) is placed in its bounds. A plain enumeration and the one
// function that does the placing.
#pragma once

#include "platform/ui/views/geometry.h"

namespace ui {

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Where content of `content` size lands in `bounds` (it may stick out, as with aspect fill).
Rect contentRectForMode(ContentMode mode, const Rect& bounds, Size content);

}  // namespace ui
