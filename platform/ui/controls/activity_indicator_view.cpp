/*
 * Draws a busy indicator as twelve spokes around the centre of the drawn rect, with one leading
 * spoke and the rest fading behind it. The leading spoke is worked out at draw time from the clock
 * time since startAnimating, so nothing here schedules redraws. The style sets both the square
 * size and the default colour, and visibility follows animating_ together with hidesWhenStopped_.
 */
#include "platform/ui/controls/activity_indicator_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/ui/drawing/graphics_context.h"

namespace ui {
namespace {

constexpr int kSpokes = 12;

double sideFor(ActivityIndicatorViewStyle style) {
  // The large style is 37 points square; the other two are 20.
  return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect(0, 0, sideFor(style), sideFor(style))), style_(style) {
  // A new indicator is not animating and hidesWhenStopped_ starts true, so it stays hidden until
  // startAnimating.
  setHidden(true);
  setOpaque(false);
  setUserInteractionEnabled(false);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
  style_ = style;
  // The centre is saved and restored so the resize grows or shrinks about it, not from the
  // top-left corner.
  Point c = center();
  double side = sideFor(style);
  setBounds(Rect(0, 0, side, side));
  setCenter(c);
}

Color ActivityIndicatorView::color() const {
  if (color_) return *color_;
  return style_ == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // While animating the view stays shown; the flag then takes effect at the next stopAnimating.
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  // A second start keeps the first start time, so the spin phase does not jump.
  if (animating_) return;
  animating_ = true;
  startTime_ = base::monotonicNow();
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  double side = sideFor(style_);
  return Size{side, side};
}

void ActivityIndicatorView::drawRect(GraphicsContext& context, const Rect& rect) const {
  double radius = std::min(rect.width(), rect.height()) / 2;
  if (radius <= 0) return;
  // Spoke width is a fifth of the radius, at least 1 point. The rect runs from y = -radius to
  // -radius/2, so each spoke reaches from the rim halfway in.
  double width = std::max(1.0, radius * 0.2);
  double length = radius * 0.5;
  int lead = 0;
  if (animating_) {
    double elapsed = std::max(0.0, base::monotonicNow() - startTime_);
    // The lead advances twelve spokes a second; for example, 2.5 s elapsed gives floor(30) % 12 =
    // 6.
    lead = static_cast<int>(std::floor(elapsed * kSpokes)) % kSpokes;
  }
  Color base = color();
  for (int i = 0; i < kSpokes; ++i) {
    // The leading spoke is brightest; the ones behind it fade.
    int behind = (lead - i + kSpokes) % kSpokes;
    // Alpha falls linearly from full at behind 0 to a quarter at behind 11; behind 1 gives 1 -
    // 0.75/11, about 0.93 of the base alpha.
    double alpha = base.alpha() * (1.0 - 0.75 * behind / (kSpokes - 1));
    // Save and restore around each spoke so the translate and rotation do not pile up across
    // iterations.
    context.save();
    context.translate(rect.midX(), rect.midY());
    // Spoke i is turned by i × 30 degrees about the centre.
    context.concat(AffineTransform::makeRotation(2 * M_PI * i / kSpokes));
    context.fillRect(Rect(-width / 2, -radius, width, length), base.colorWithAlphaComponent(alpha),
                     width / 2);
    context.restore();
  }
}

}  // namespace ui
