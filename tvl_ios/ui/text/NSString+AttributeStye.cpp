/*
 * Builds attributed text by applying each style record's attribute in list order.
 */
#include "tvl_ios/ui/text/NSString+AttributeStye.h"

std::optional<ui::AttributedString> createAttributedStringWithStyles(
    std::string_view text, const std::vector<AttributeStyle>& styles) {
  // An empty text gives nullopt even when styles are given.
  if (text.empty()) return std::nullopt;
  ui::AttributedString attributed(text);
  for (const AttributeStyle& style : styles) {
    attributed.addAttribute(style.attributeName(), style.value(), style.range());
  }
  return attributed;
}
