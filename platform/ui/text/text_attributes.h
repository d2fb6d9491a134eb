// The attributes of drawn text: names of the attributes, their values, paragraph styles,
// alignment and line-break modes, and the options of text measurement. Plain values.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode {
  ByWordWrapping,
  ByCharWrapping,
  ByClipping,
  ByTruncatingHead,
  ByTruncatingTail,
  ByTruncatingMiddle,
};

// Values of UnderlineStyleAttributeName.
enum UnderlineStyle : long long {
  UnderlineStyleNone = 0,
  UnderlineStyleSingle = 1,
  UnderlineStyleThick = 2,
  UnderlineStyleDouble = 9,
};

struct ParagraphStyle {
  double lineSpacing = 0;
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::ByWordWrapping;

  bool operator==(const ParagraphStyle&) const = default;
};

// A value of one attribute: a font, a colour, a paragraph style or a number (underline style).
using AttributeValue = std::variant<Font, Color, ParagraphStyle, long long>;
// Attribute name -> value, as the phone toolkit's attribute dictionaries.
using TextAttributes = std::map<std::string, AttributeValue>;

inline constexpr char FontAttributeName[] = "NSFont";
inline constexpr char ForegroundColorAttributeName[] = "NSColor";
inline constexpr char BackgroundColorAttributeName[] = "NSBackgroundColor";
inline constexpr char UnderlineStyleAttributeName[] = "NSUnderline";
inline constexpr char ParagraphStyleAttributeName[] = "NSParagraphStyle";
// A colour: the shadow of bar titles (a clear one draws none).
inline constexpr char TextShadowColorAttributeName[] = "UITextAttributeTextShadowColor";

// Options of text measurement; combine with |.
using StringDrawingOptions = unsigned;
enum : StringDrawingOptions {
  // Lay the text out in lines (wrapping at the width) from the top of the first line; without
  // it the text is measured as one line.
  StringDrawingUsesLineFragmentOrigin = 1 << 0,
  StringDrawingUsesFontLeading = 1 << 1,
  StringDrawingTruncatesLastVisibleLine = 1 << 5,
};

// Attributes over the bytes [from, to) of a text, each end on a character boundary.
struct TextSpan {
  size_t from = 0;
  size_t to = 0;
  TextAttributes attributes;
};

// The typed value of `name` in `attributes`, or null when absent or of another type.
template <class T>
const T* attributeValue(const TextAttributes& attributes, const std::string& name) {
  auto it = attributes.find(name);
  return it == attributes.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace ui
