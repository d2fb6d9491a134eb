#include "tvl_ios/ui/views/UIColor+TVLCategories.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

// The leading hexadecimal digits of a pair ("1Z" -> 1, "ZZ" -> 0), as a hex scanner reads them.
double component(std::u16string_view pair) {
  int value = 0;
  for (char16_t c : pair) {
    int digit = base::hexDigitValue(c);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value / 255.0;
}

}  // namespace

ui::Color colorWithHexString(std::string_view text) {
  // Counted in UTF-16 units, as the phone counts characters.
  std::u16string hex = base::toUtf16(base::uppercase(base::trimWhitespaceAndNewlines(text)));
  if (hex.size() < 6) return ui::Color::blackColor();
  std::u16string_view rest = hex;
  if (rest.starts_with(u"0X")) rest.remove_prefix(2);
  if (rest.starts_with(u"#")) rest.remove_prefix(1);
  if (rest.size() != 6) return ui::Color::blackColor();
  return ui::Color(component(rest.substr(0, 2)), component(rest.substr(2, 2)),
                   component(rest.substr(4, 2)), 1);
}

std::string stringWithColor(const std::optional<ui::Color>& color) {
  if (!color) return "";
  return base::format("[%d,%d,%d,%f]", static_cast<int>(color->red() * 255),
                      static_cast<int>(color->green() * 255), static_cast<int>(color->blue() * 255),
                      color->alpha());
}
