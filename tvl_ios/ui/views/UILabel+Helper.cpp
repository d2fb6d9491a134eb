/*
 * Makes clear-backed labels whose frame grows, when too short, to fit one line of the font.
 */
#include "tvl_ios/ui/views/UILabel+Helper.h"

#include <cmath>

std::shared_ptr<ui::Label> labelWithFrame(const ui::Rect& frame, const ui::Font& font,
                                          const std::optional<ui::Color>& textColor) {
  ui::Rect r = frame;
  double line = font.ascender() - font.descender();
  // The descender is negative, so ascender 10 and descender -3 give 13; a frame 12 high becomes
  // 13, and one 20 high stays.
  if (r.height() < line) r = ui::Rect(r.minX(), r.minY(), r.width(), std::ceil(line));
  auto label = std::make_shared<ui::Label>(r);
  label->setBackgroundColor(ui::Color::clearColor());
  label->setFont(font);
  if (textColor) label->setTextColor(*textColor);
  return label;
}
