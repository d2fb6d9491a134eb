#include "platform/ui/controls/long_text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/attributed_string.h"

namespace ui {

void LongTextLabel::setLongText(std::shared_ptr<LongText> text) {
  if (text == longText_) return;
  longText_ = std::move(text);
  // The label's own text, for what reads a label's text (copying, finding a view by its text).
  setAttributedText(AttributedString(longText_ ? longText_->text() : ""));
}

double LongTextLabel::layOutRect(const Rect& rect, double anchor) {
  if (!longText_) return 0;
  return longText_->layOut(wrapWidth(), rect.minY(), rect.maxY(), anchor);
}

Size LongTextLabel::sizeThatFits(Size size) const {
  if (!longText_ || longText_->text().empty()) return Size{};
  Size needed = longText_->sizeForWidth(size.width > 0 ? size.width : wrapWidth());
  return Size{std::ceil(needed.width), std::ceil(needed.height)};
}

void LongTextLabel::drawRect(GraphicsContext& context, const Rect& rect) const {
  if (!longText_) return;
  Rect shown = rect.intersection(context.clipBounds());
  if (shown.isEmpty()) return;
  // A text lower than the label stands in its middle, as a label's does.
  double width = wrapWidth();
  double height = longText_->sizeForWidth(width).height;
  Point origin{rect.minX(), rect.minY() + std::max(0.0, (rect.height() - height) / 2)};
  // Lines wrap at the wrapping width and align in the label, which may be narrower: a line going
  // right-to-left ends at the label's right, not beyond it.
  longText_->draw(context, width, rect.width(), origin, shown.minY() - origin.y,
                  shown.maxY() - origin.y);
}

}  // namespace ui
