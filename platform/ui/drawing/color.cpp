/*
 * Builds Color values with every component clamped to [0, 1], and compares them component by
 * component plus by pattern image identity.
 */
#include "platform/ui/drawing/color.h"

#include <algorithm>

namespace ui {
namespace {

double unit(double v) {
  // v != v is true only for NaN, which becomes 0 instead of reaching clamp.
  return v != v ? 0 : std::clamp(v, 0.0, 1.0);
}

}  // namespace

Color::Color(double red, double green, double blue, double alpha)
    : r_(unit(red)), g_(unit(green)), b_(unit(blue)), a_(unit(alpha)) {}

Color Color::colorWithPatternImage(std::shared_ptr<Image> image) {
  if (!image) return Color();
  Color c(0, 0, 0, 1);
  c.pattern_ = std::move(image);
  return c;
}

Color Color::colorWithAlphaComponent(double alpha) const {
  Color c = *this;
  c.a_ = unit(alpha);
  return c;
}

bool Color::operator==(const Color& o) const {
  return r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_ && pattern_ == o.pattern_;
}

}  // namespace ui
