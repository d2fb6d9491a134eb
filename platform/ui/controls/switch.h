// The on/off switch: a rounded track (the on tint while on) with a round thumb. A tap flips it
// and sends ControlEventValueChanged; setting it from code sends nothing. It keeps its size of
// 51 x 31 points whatever frame it is given. Main thread only.
#pragma once

#include <optional>

#include "platform/ui/controls/control.h"

namespace ui {

class Switch : public Control {
 public:
  static constexpr double kWidth = 51;
  static constexpr double kHeight = 31;

  Switch();
  // Only the origin of `frame` is used.
  explicit Switch(const Rect& frame);

  bool isOn() const { return on_; }
  void setOn(bool on) { on_ = on; }
  // Animation ends at once here.
  void setOn(bool on, bool animated) { on_ = on; }

  // The track while on (green unless set), the border while off (the tint colour), the thumb
  // (white unless set).
  Color onTintColor() const;
  void setOnTintColor(std::optional<Color> color) { onTint_ = std::move(color); }
  Color thumbTintColor() const { return thumbTint_.value_or(Color::whiteColor()); }
  void setThumbTintColor(std::optional<Color> color) { thumbTint_ = std::move(color); }

  void setFrame(const Rect& frame) override;
  Size sizeThatFits(Size size) const override { return Size{kWidth, kHeight}; }
  // A touch that ends inside flips the switch.
  void endTrackingWithTouch(const Touch& touch, const Event* event) override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  bool on_ = false;
  std::optional<Color> onTint_;
  std::optional<Color> thumbTint_;
};

}  // namespace ui
