/*
 * Makes font values whose size is clamped at zero from below and whose names come from the
 * engine's system family. Each metric asks the shared text engine for this font's metrics on every
 * call, and lineHeight is built from the other three.
 */
#include "platform/ui/text/font.h"

#include <algorithm>

#include "platform/ui/text/text_engine.h"

namespace ui {

Font::Font(double size, bool bold) : size_(std::max(size, 0.0)), bold_(bold) {}

Font Font::systemFontOfSize(double size) {
  return Font(size, false);
}
Font Font::boldSystemFontOfSize(double size) {
  return Font(size, true);
}
Font Font::fontWithSize(double size) const {
  return Font(size, bold_);
}

std::string Font::familyName() const {
  return detail::TextEngine::kSystemFamily;
}

std::string Font::fontName() const {
  return std::string(detail::TextEngine::kSystemFamily) + (bold_ ? " Bold" : " Regular");
}

double Font::ascender() const {
  return detail::TextEngine::shared().metrics(*this).ascent;
}
double Font::descender() const {
  // Negated so that the descender lies below the baseline; lineHeight subtracts it, so an ascent
  // of 15, a descent of 4 and a leading of 0 give 19.
  return -detail::TextEngine::shared().metrics(*this).descent;
}
double Font::leading() const {
  return detail::TextEngine::shared().metrics(*this).leading;
}
double Font::lineHeight() const {
  return ascender() - descender() + leading();
}

}  // namespace ui
