// A font: the system font (Noto Sans CJK SC, which covers Chinese and Latin text) or its bold
// face, at a size in points. A plain value; its metrics come from the text engine and are
// cached. Thread-safe.
#pragma once

#include <string>

namespace ui {

class Font {
 public:
  // The system font at 17 points, the toolkit's default for labels.
  Font() = default;

  static Font systemFontOfSize(double size);
  static Font boldSystemFontOfSize(double size);

  double pointSize() const { return size_; }
  bool isBold() const { return bold_; }
  // The same face at another size.
  Font fontWithSize(double size) const;

  std::string familyName() const;
  std::string fontName() const;

  // Distance from the baseline to the top of the line (positive).
  double ascender() const;
  // Distance from the baseline to the bottom of the line (negative, as on the phone).
  double descender() const;
  // Extra space the font asks for between lines (0 for the system font).
  double leading() const;
  // ascender - descender + leading: the height of one line of text.
  double lineHeight() const;

  bool operator==(const Font&) const = default;

 private:
  Font(double size, bool bold);

  double size_ = 17;
  bool bold_ = false;
};

}  // namespace ui
