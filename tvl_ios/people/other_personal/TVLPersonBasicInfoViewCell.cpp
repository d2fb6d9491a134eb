/*
 * Lays out an info row for a screen of width W: a 70-wide title at x 15 and a value label at x 80
 * that is W - 95 wide, so the value ends 15 points from the right edge. setContent sizes the value
 * label with the same static measure the table uses for the row height, so label and row agree.
 * layoutSubviews then keeps the 0.5-point line on the row's bottom edge, whatever height the row
 * took.
 */
#include "tvl_ios/people/other_personal/TVLPersonBasicInfoViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

TVLPersonBasicInfoViewCell::TVLPersonBasicInfoViewCell(ui::TableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  const double width = TVLScreenWidth();
  titleLabel = std::make_shared<ui::Label>(ui::Rect(15, 10, 70, 30));
  titleLabel->setFont(ui::Font::systemFontOfSize(14));
  titleLabel->setTextColor(rgbColor(43, 43, 54));
  contentView()->addSubview(titleLabel);
  descriptionLabel = std::make_shared<ui::Label>(ui::Rect(80, 10, width - 95, 30));
  descriptionLabel->setFont(ui::Font::systemFontOfSize(15));
  descriptionLabel->setTextColor(rgbColor(43, 43, 54));
  descriptionLabel->setNumberOfLines(0);
  contentView()->addSubview(descriptionLabel);
  // The line starts at y 0 and is added to the cell itself rather than its content view;
  // layoutSubviews moves it to the bottom once the row's height is known.
  singLine = std::make_shared<ui::View>(ui::Rect(15, 0, width - 15, 0.5));
  singLine->setBackgroundColor(rgbColor(225, 225, 225));
  addSubview(singLine);
}

double TVLPersonBasicInfoViewCell::heightForRowWithContent(const std::string& content) {
  ui::Rect rect = ui::boundingRectWithSize(
      content, ui::Size{TVLScreenWidth() - 95, 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(15)}});
  // The zero height in the measuring size leaves the height unbounded, so every wrapped line
  // counts. A value measuring 18 points is raised to the 30 minimum and gives 50; one measuring
  // 47.3 rounds up to 48 and gives 68.
  return std::max(std::ceil(rect.height()), 30.0) + 20;
}

void TVLPersonBasicInfoViewCell::setContent(std::string content) {
  content_ = std::move(content);
  const double height = heightForRowWithContent(content_);
  // The 20 added for margins is taken off again, so the label runs from y 10 to 10 above the row's
  // bottom and is at least 30 high.
  descriptionLabel->setFrame(ui::Rect(80, 10, TVLScreenWidth() - 95, height - 20));
  descriptionLabel->setText(content_);
}

void TVLPersonBasicInfoViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  ui::Rect line = singLine->frame();
  // Half a point above the bottom, so the 0.5-high line ends exactly on the row's edge for any row
  // height.
  line.origin.y = bounds().height() - 0.5;
  singLine->setFrame(line);
}
