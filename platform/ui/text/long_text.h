// A text of any length wrapped within a width, laid out a few kilobytes at a time from its top:
// measuring it lays out down to the part asked about, drawing down to the part on screen, and
// the part below counts with an estimate of its height. Its lines break as they would in the
// whole text laid out at once. The views showing one text share one LongText,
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

  // The size wrapped at `width`: the widest line laid out (all of `width` while a part is not)
  // and the height of all the lines.
  Size sizeForWidth(double width);
  // Whether all of it is laid out at `width`, so that sizeForWidth() is exact.
  bool isLaidOut(double width);
  // Lays out the part in [top, bottom) (from the text's top) wrapped at `width`. Gives how much
  // the height above `anchor` changed, `anchor` as it stood before.
  double layOut(double width, double top, double bottom, double anchor);
  // Draws the part in [top, bottom) wrapped at `width`, the text's top left at `origin`.
  void draw(GraphicsContext& context, double width, Point origin, double top, double bottom);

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
