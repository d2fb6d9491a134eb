/*
 * Switch is a fixed-size on/off control: every frame given to it keeps only its origin. A touch
 * that ends inside flips the state and sends ControlEventValueChanged. drawRect draws a rounded
 * track, tinted when on and white with a grey border when off, with a round thumb at the matching
 * end.
 */
#include "platform/ui/controls/switch.h"

#include "platform/ui/drawing/graphics_context.h"

namespace ui {

Switch::Switch() : Switch(Rect()) {}

// The size is always kWidth × kHeight, whatever size the frame gives.
Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, Size{kWidth, kHeight})) {
  setOpaque(false);
}

void Switch::setFrame(const Rect& frame) {
  Control::setFrame(Rect(frame.origin, Size{kWidth, kHeight}));
}

Color Switch::onTintColor() const {
  return onTint_.value_or(Color::colorWithRed(0.30, 0.85, 0.39, 1));
}

void Switch::endTrackingWithTouch(const Touch& touch, const Event* event) {
  // A touch that ends outside the switch leaves the state as it was.
  if (!pointInside(touch.locationInView(this), event)) return;
  on_ = !on_;
  sendActionsForControlEvents(ControlEventValueChanged, event);
}

void Switch::drawRect(GraphicsContext& context, const Rect& rect) const {
  double radius = rect.height() / 2;
  if (on_) {
    context.fillRect(rect, onTintColor(), radius);
  } else {
    context.fillRect(rect, Color::whiteColor(), radius);
    context.strokeRect(rect, Color::colorWithWhite(0.9, 1), 1.5, radius);
  }
  // The thumb sits 2 points in from each edge: a track 31 high gives a thumb 27 across.
  double side = rect.height() - 4;
  double x = on_ ? rect.maxX() - 2 - side : rect.minX() + 2;
  Rect thumb(x, rect.minY() + 2, side, side);
  context.fillRect(thumb, thumbTintColor(), side / 2);
  context.strokeRect(thumb, Color::colorWithWhite(0.85, 1), 0.5, side / 2);
  // When disabled, a half-transparent white wash is drawn over the whole switch.
  if (!isEnabled()) context.fillRect(rect, Color::colorWithWhite(1, 0.5), radius);
}

}  // namespace ui
