// A view that draws text: plain text with one font, colour and alignment, or attributed text;
// a number of lines (0 = as many as needed), a line-break mode, and shrinking the font to fit
// the width. The text is drawn centred vertically in the bounds, over its shadow when a shadow
// colour is set. User interaction is off by default. Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/view.h"

namespace ui {

// A label keeps at most this many UTF-16 units of a plain text, then "…": far more than any
// label shows, and a megabyte text sent by mistake is not copied, measured and drawn whole.
inline constexpr size_t kLabelLongestText = 2048;

// `text` as a label keeps it: unchanged up to kLabelLongestText units, else its first
// kLabelLongestText units (a surrogate pair cut by the bound left out) and "…".
std::string labelExcerpt(std::string_view text);

namespace detail {
struct TextBlock;
}

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  // The plain text (of the attributed text too). Setting it drops the attributes. A plain text
  // is kept as labelExcerpt gives it, so a huge one costs what a long one does; what is kept is
  // what this gives back (to copying, to finding a view by its text).
  const std::string& text() const { return attributed_ ? content_.string() : plain_; }
  void setText(std::string_view text);
  // The attributed text; for plain text, the text with the label's font and colour.
  AttributedString attributedText() const;
  void setAttributedText(const AttributedString& text);
  bool hasAttributedText() const { return attributed_; }

  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  long numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(long lines) { numberOfLines_ = lines < 0 ? 0 : lines; }
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode) { lineBreakMode_ = mode; }
  // The text drawn once more, behind itself, in this colour and moved by the offset (default
  // (0, -1)); no shadow while the colour is unset.
  const std::optional<Color>& shadowColor() const { return shadowColor_; }
  void setShadowColor(const std::optional<Color>& color) { shadowColor_ = color; }
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset) { shadowOffset_ = offset; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // With one line, a text wider than the label is drawn in a smaller font, down to
  // minimumScaleFactor of its size (0: as small as needed).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }

  // The font size the text is drawn at now, after shrinking to fit (for tests).
  double displayedFontScale() const;
  // Where the text is drawn in the bounds.
  Rect textRectForBounds(const Rect& bounds, long numberOfLines) const;

  // The size the text needs, no wider than size.width when it is positive.
  Size sizeThatFits(Size size) const override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 private:
  detail::TextBlock block(double width, long lines, double fontScale) const;

  std::string plain_;
  AttributedString content_;  // when attributed_
  bool attributed_ = false;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  long numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::ByTruncatingTail;
  std::optional<Color> shadowColor_;
  Size shadowOffset_{0, -1};
  bool enabled_ = true;
  bool adjustsFontSize_ = false;
  double minimumScaleFactor_ = 0;
};

}  // namespace ui
