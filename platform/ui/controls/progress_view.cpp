/*
 * ProgressView keeps a progress value clamped to [0, 1] and a style. drawRect fills the whole rect
 * with the track colour and then fills the left fraction with the progress tint. The animated flag
 * has no effect.
 */
#include "platform/ui/controls/progress_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/graphics_context.h"

namespace ui {
namespace {

constexpr double kHeight = 2;

}  // namespace

// Starts zero wide and 2 points high.
ProgressView::ProgressView(ProgressViewStyle style) : View(Rect(0, 0, 0, kHeight)), style_(style) {
  setOpaque(false);
  setUserInteractionEnabled(false);
}

ProgressView::ProgressView(const Rect& frame) : View(frame) {
  setOpaque(false);
  setUserInteractionEnabled(false);
}

void ProgressView::setProgress(double progress, bool) {
  // A NaN compares false with both bounds, so it is mapped to 0 before clamping. 1.5 becomes 1,
  // and -0.2 becomes 0.
  progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

Color ProgressView::progressTintColor() const {
  return progressTint_.value_or(tintColor());
}

Color ProgressView::trackTintColor() const {
  if (trackTint_) return *trackTint_;
  return style_ == ProgressViewStyle::Bar ? Color::clearColor() : Color::colorWithWhite(0.72, 1);
}

Size ProgressView::sizeThatFits(Size size) const {
  return Size{size.width > 0 ? size.width : bounds().width(), kHeight};
}

void ProgressView::drawRect(GraphicsContext& context, const Rect& rect) const {
  context.fillRect(rect, trackTintColor());
  // The filled width is the rect width times progress: 200 × 0.25 = 50 points.
  context.fillRect(Rect(rect.minX(), rect.minY(), rect.width() * progress_, rect.height()),
                   progressTintColor());
}

}  // namespace ui
