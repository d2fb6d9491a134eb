// One text attribute over a range of a string (a colour or a font over some characters), and
// the factories of the two kinds list cells and guide pages use. Plain values; thread-compatible.
#pragma once

#include <string>

#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/range.h"

class AttributeStyle {
 public:
  AttributeStyle() = default;

  static AttributeStyle attributeName(std::string name, ui::AttributeValue value, ui::Range range);

  // The toolkit's attribute name (ui::ForegroundColorAttributeName, ui::FontAttributeName...).
  const std::string& attributeName() const { return attributeName_; }
  void setAttributeName(std::string name) { attributeName_ = std::move(name); }
  const ui::AttributeValue& value() const { return value_; }
  void setValue(ui::AttributeValue value) { value_ = std::move(value); }
  // In UTF-16 units of the string.
  ui::Range range() const { return range_; }
  void setRange(ui::Range range) { range_ = range; }

 private:
  std::string attributeName_;
  ui::AttributeValue value_ = ui::Color();
  ui::Range range_;
};

// A foreground colour over a range.
class ForeGroundColorStye : public AttributeStyle {
 public:
  static AttributeStyle withColor(const ui::Color& color, ui::Range range);
};

// A font over a range.
class FontStyle : public AttributeStyle {
 public:
  static AttributeStyle withFont(const ui::Font& font, ui::Range range);
};
