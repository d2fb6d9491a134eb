/*
 * Builds the report reason row in code. The row is as wide as the main screen, 50 points high and
 * white. It has a 30-point choice button at the left whose picture follows its selected state, and
 * a grey 15-point label beside it. Nib returns the built row alone in a one-element list, and
 * FromNib casts that first element back to the row type.
 */
#include "tvl_ios/people/report/TVLReportOtherTableViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::vector<std::shared_ptr<ui::View>> TVLReportOtherTableViewCellNib() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLReportOtherTableViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLReportOtherTableViewCell::kHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();

  cell->selectedButton = std::make_shared<ui::Button>(ui::Rect(10, 10, 30, 30));
  cell->selectedButton->setImage(ui::Image::imageNamed("report_unselected.png"),
                                 ui::ControlStateNormal);
  cell->selectedButton->setImage(ui::Image::imageNamed("report_selected.png"),
                                 ui::ControlStateSelected);
  content->addSubview(cell->selectedButton);
  // The label starts at x 48, past the button's right edge at 40, and stops 15 points short of the
  // screen edge. On a 375-point screen it is 312 wide.
  cell->typeContentLabel = std::make_shared<ui::Label>(ui::Rect(48, 10, width - 63, 30));
  cell->typeContentLabel->setFont(ui::Font::systemFontOfSize(15));
  cell->typeContentLabel->setTextColor(rgbColor(136, 136, 136));
  content->addSubview(cell->typeContentLabel);
  // Called once both subviews exist, so anything run on waking already finds the button and the
  // label in place.
  cell->awakeFromNib();
  return {cell};
}

std::shared_ptr<TVLReportOtherTableViewCell> TVLReportOtherTableViewCellFromNib() {
  return std::static_pointer_cast<TVLReportOtherTableViewCell>(
      TVLReportOtherTableViewCellNib().front());
}
