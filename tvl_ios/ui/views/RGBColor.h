// A colour from 0-255 channels, as the design gives them.
#pragma once

#include "platform/ui/drawing/color.h"

inline ui::Color rgbColor(int red, int green, int blue, double alpha = 1) {
  return ui::Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
}
