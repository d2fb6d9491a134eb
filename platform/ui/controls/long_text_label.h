// A label showing a LongText: wrapped on as many lines as it needs, laid out whole when it is
// sized and drawn only where it is seen. Its text() is the whole text; its font, colour and line
// settings are the LongText's. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/label.h"
#include "platform/ui/text/long_text.h"

namespace ui {

class LongTextLabel : public Label {
 public:
  LongTextLabel() = default;

  const std::shared_ptr<LongText>& longText() const { return longText_; }
  void setLongText(std::shared_ptr<LongText> text);

  // The width its lines wrap at: the label's own width unless set (> 0). A bubble wraps its text
  // at the widest a line may be, and is as wide as the widest line that gives, so the lines it
  // measured are the lines it draws. Lines still align in the label's own width.
  double wrapWidth() const { return wrapWidth_ > 0 ? wrapWidth_ : bounds().width(); }
  void setWrapWidth(double width) { wrapWidth_ = width; }

  // Lays out the part of the text within `rect` (the label's coordinates) and gives how much
  // the height above `anchor` (a y of the label) changed.
  double layOutRect(const Rect& rect, double anchor);

  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  std::shared_ptr<LongText> longText_;
  double wrapWidth_ = 0;
};

}  // namespace ui
