/*
 * Builds AttributeStyle records: the general factory fills the name, value and range through the
 * setters, and the colour and font factories call it with the toolkit's matching attribute name.
 */
#include "tvl_ios/ui/text/AttributeStyle.h"

AttributeStyle AttributeStyle::attributeName(std::string name, ui::AttributeValue value,
                                             ui::Range range) {
  AttributeStyle style;
  style.setAttributeName(std::move(name));
  style.setValue(std::move(value));
  style.setRange(range);
  return style;
}

AttributeStyle ForeGroundColorStye::withColor(const ui::Color& color, ui::Range range) {
  return attributeName(ui::ForegroundColorAttributeName, color, range);
}

AttributeStyle FontStyle::withFont(const ui::Font& font, ui::Range range) {
  return attributeName(ui::FontAttributeName, font, range);
}
