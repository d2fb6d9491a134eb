/*
 * Label keeps either a plain string, capped by labelExcerpt, or an attributed string, and
 * attributed_ says which one text() and block() read. block() packs the current text and style
 * settings into a detail::TextBlock, which the shared TextEngine measures and the GraphicsContext
 * draws. displayedFontScale works out how far a single-line label shrinks its font.
 * textRectForBounds uses that scale to centre the text vertically, and drawRect draws the shadow
 * first and then the text at that rectangle.
 */
#include "platform/ui/controls/label.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

// A label never shrinks its text below this size, whatever its minimum scale factor says.
constexpr double kSmallestFontSize = 4;

}  // namespace

Label::Label() : Label(Rect()) {}

Label::Label(const Rect& frame) : View(frame) {
  // Labels take no touches and are not opaque, so whatever lies behind them shows through.
  setUserInteractionEnabled(false);
  setOpaque(false);
}

std::string labelExcerpt(std::string_view text) {
  // A text of no more bytes than the bound has no more UTF-16 units either.
  if (text.size() <= kLabelLongestText) return std::string(text);
  std::string kept = base::utf16Prefix(text, kLabelLongestText);
  // The ellipsis is added only when bytes were cut: 1500 three-byte characters are 4500 bytes but
  // only 1500 units, so they are kept whole with no ellipsis.
  if (kept.size() < text.size()) kept += "\u2026";
  return kept;
}

void Label::setText(std::string_view text) {
  plain_ = labelExcerpt(text);
  // Emptying content_ leaves text() reading plain_ alone.
  content_ = AttributedString();
  attributed_ = false;
}

void Label::setAttributedText(const AttributedString& text) {
  content_ = text;
  plain_.clear();
  attributed_ = true;
}

AttributedString Label::attributedText() const {
  if (attributed_) return content_;
  // Plain text is wrapped with the label's own font, colour, alignment and line-break mode.
  ParagraphStyle paragraph;
  paragraph.alignment = alignment_;
  paragraph.lineBreakMode = lineBreakMode_;
  return AttributedString(plain_, {{FontAttributeName, font_},
                                   {ForegroundColorAttributeName, textColor_},
                                   {ParagraphStyleAttributeName, paragraph}});
}

detail::TextBlock Label::block(double width, long lines, double fontScale) const {
  detail::TextBlock b;
  if (attributed_) {
    // The block points into content_, so it is only good while the label lives and its text is
    // unchanged.
    b.text = &content_;
  } else {
    b.plainText = plain_;
  }
  b.font = font_;
  // A disabled label draws at 40% of the colour's alpha: alpha 1 becomes 0.4, and alpha 0.5
  // becomes 0.2.
  b.color = enabled_ ? textColor_ : textColor_.colorWithAlphaComponent(textColor_.alpha() * 0.4);
  b.alignment = alignment_;
  b.lineBreakMode = lineBreakMode_;
  b.width = width;
  // The line count is capped so it fits an int; 0, meaning as many lines as needed, passes through
  // as 0.
  b.numberOfLines = static_cast<int>(std::min<long>(lines, 100000));
  b.fontScale = fontScale;
  return b;
}

double Label::displayedFontScale() const {
  if (!adjustsFontSize_ || numberOfLines_ != 1 || text().empty()) return 1;
  double width = bounds().size.width;
  // Width -1, as sizeThatFits passes when there is no bound, with wrapping off, measures the whole
  // text as one line.
  detail::TextBlock one = block(-1, 1, 1);
  one.wraps = false;
  double needed = detail::TextEngine::shared().measure(one).width;
  if (needed <= width || needed <= 0) return 1;
  // The floor is the larger of minimumScaleFactor and the scale that brings the font to 4 points.
  // A 17-point font with factor 0 gives 4/17 ≈ 0.235: text 300 wide in a 100-wide label gets
  // 0.333, but in a 50-wide label it stops at 0.235. min(floor, 1) keeps clamp's low bound no
  // higher than its high one.
  double floor =
      std::max(minimumScaleFactor_, kSmallestFontSize / std::max(font_.pointSize(), 1.0));
  return std::clamp(width / needed, std::min(floor, 1.0), 1.0);
}

Rect Label::textRectForBounds(const Rect& bounds, long numberOfLines) const {
  detail::TextBlock b = block(bounds.size.width, numberOfLines, displayedFontScale());
  b.maxHeight = bounds.size.height;
  Size needed = detail::TextEngine::shared().measure(b);
  // A single line taller than the bounds stays centred, as its glyphs are: a small font in a
  // short label (a badge) shows its whole digits instead of their top part.
  double height = numberOfLines == 1 ? needed.height : std::min(needed.height, bounds.size.height);
  return Rect(bounds.origin.x, bounds.origin.y + (bounds.size.height - height) / 2,
              bounds.size.width, height);
}

Size Label::sizeThatFits(Size size) const {
  // Measured at scale 1, so this is the unshrunk size.
  detail::TextBlock b = block(size.width > 0 ? size.width : -1, numberOfLines_, 1);
  Size needed = detail::TextEngine::shared().measure(b);
  return Size{std::ceil(needed.width), std::ceil(needed.height)};
}

void Label::drawRect(GraphicsContext& context, const Rect& rect) const {
  if (text().empty()) return;
  Rect r = textRectForBounds(rect, numberOfLines_);
  detail::TextBlock b = block(rect.size.width, numberOfLines_, displayedFontScale());
  b.maxHeight = rect.size.height;
  // The shadow is drawn first so the text lands on top of it; both use the same block, moved only
  // by the offset.
  if (shadowColor_) {
    detail::TextBlock shadow = b;
    shadow.color = *shadowColor_;
    shadow.colorOnly = true;
    context.drawText(shadow,
                     Point{r.origin.x + shadowOffset_.width, r.origin.y + shadowOffset_.height});
  }
  context.drawText(b, r.origin);
}

}  // namespace ui
