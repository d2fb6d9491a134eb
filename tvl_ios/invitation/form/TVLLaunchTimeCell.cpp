/*
 * Builds the time row: a fixed title on the left, and against the right edge a 170-point area
 * holding a right-aligned 140-point time label with the arrow after it. The row has no action of
 * its own; a tap anywhere on its content view runs the owner's selectedTimeBlock, and the tap is
 * ignored when no block is set.
 */
#include "tvl_ios/invitation/form/TVLLaunchTimeCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

TVLLaunchTimeCell::TVLLaunchTimeCell(ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

std::shared_ptr<TVLLaunchTimeCell> TVLLaunchTimeCell::initWithStyle(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLLaunchTimeCell>(style, reuseIdentifier);
  // The row is a fixed 50 points high, with the title and time area both 10 points from the top.
  cell->setFrame(ui::Rect(0, 0, width, 50));
  auto title = std::make_shared<ui::Label>(ui::Rect(15, 10, 70, 30));
  title->setFont(ui::Font::systemFontOfSize(15));
  title->setTextColor(rgbColor(102, 102, 102));
  title->setText("约会时间");
  cell->contentView()->addSubview(title);

  // Example: on a 375-point screen the area spans x 205 to 375, and the arrow sits 5 points after
  // the label's end.
  cell->timeView_ = std::make_shared<ui::View>(ui::Rect(width - 170, 10, 170, 30));
  cell->timeLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 0, 140, 30));
  cell->timeLabel_->setFont(ui::Font::systemFontOfSize(15));
  cell->timeLabel_->setTextAlignment(ui::TextAlignment::Right);
  cell->timeLabel_->setTextColor(rgbColor(43, 43, 54));
  auto arrow = std::make_shared<ui::ImageView>(ui::Rect(140 + 5, 5, 20, 21));
  arrow->setImage(ui::Image::imageNamed("invitation_rightIcon.png"));
  cell->timeView_->addSubview(cell->timeLabel_);
  cell->timeView_->addSubview(arrow);
  cell->contentView()->addSubview(cell->timeView_);
  // The whole row opens the time sheet, as a tap anywhere on the form's other rows acts.
  addTapAction(*cell->contentView(), &TVLLaunchTimeCell::timeTapped, cell);
  return cell;
}

void TVLLaunchTimeCell::timeTapped() {
  if (selectedTimeBlock_) selectedTimeBlock_();
}
