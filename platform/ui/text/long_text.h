// A text of any length wrapped within a width, laid out a few kilobytes at a time: sizing it
// lays all of it out (exactly as the whole text at once would break its lines), drawing it draws
// only the part on screen. The views showing one text share one LongText,
// so what one of them laid out the others find done. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class GraphicsContext;

namespace detail {
class TextColumn;
}

class LongText {
 public:
  // `text` (valid UTF-8) in `font` and `color`, with `spans` (in order, not overlapping) adding
  // attributes to parts of it.
  LongText(std::string text, const Font& font, const Color& color,
           std::vector<TextSpan> spans = {});
  ~LongText();
  LongText(const LongText&) = delete;
  LongText& operator=(const LongText&) = delete;

  const std::string& text() const { return text_; }

  // The size wrapped at `width`: the widest line and the height of all the lines.
  Size sizeForWidth(double width);
  // Lays out the part in [top, bottom) (from the text's top) wrapped at `width`. Gives how much
  // the height above `anchor` changed, `anchor` as it stood before.
  double layOut(double width, double top, double bottom, double anchor);
  // Draws the part in [top, bottom) wrapped at `width`, the text's top left at `origin`, its
  // lines aligned in a box `boxWidth` wide (narrower than `width` where the widest line is).
  void draw(GraphicsContext& context, double width, double boxWidth, Point origin, double top,
            double bottom);

 private:
  // The text wrapped at `width`. What was laid out is kept for the two widths asked about
  // last.
  detail::TextColumn& columnFor(double width);

  std::string text_;
  Font font_;
  Color color_;
  std::vector<TextSpan> spans_;
  struct Wrapped;
  std::vector<Wrapped> columns_;  // the latest first
};

}  // namespace ui
