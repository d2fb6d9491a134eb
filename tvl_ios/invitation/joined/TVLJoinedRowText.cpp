/*
 * These are the text helpers the joined-invitation rows share. One reads a text-only value out of
 * an entry, and the other shows a line whose three-character prefix is greyed by a style range.
 */
#include "tvl_ios/invitation/joined/TVLJoinedRowText.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/ui/text/AttributeStyle.h"
#include "tvl_ios/ui/text/NSString+AttributeStye.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::string TVLEntryText(const base::Value& entry, std::string_view key) {
  const base::Value& value = base::member(entry, key);
  return value.is_string() ? value.get<std::string>() : "";
}

void TVLShowPrefixedLine(ui::Label& label, std::string_view prefix, std::string_view value) {
  std::string text = std::string(prefix) + std::string(value);
  std::optional<ui::AttributedString> styled = createAttributedStringWithStyles(
      text, {ForeGroundColorStye::withColor(rgbColor(174, 174, 174), ui::Range{0, 3})});
  if (styled) {
    label.setAttributedText(*styled);
  } else {
    label.setText(text);
  }
}
