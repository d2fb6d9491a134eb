/*
 * Builds the two permission rows in code. One is the who-can-see summary row with a disclosure
 * arrow. The other is the chooser row with a title, a detail, a check button and a hairline
 * separator. The chooser row shows its state as the check button's image and passes taps through
 * its block, leaving what a tap changes to the owner.
 */
#include "tvl_ios/invitation/publish/TVLPermissionCells.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

std::shared_ptr<ui::Label> permissionCellsLabel(const ui::Rect& frame, double size,
                                                const ui::Color& color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

}  // namespace

TVLSetPermissionCell::TVLSetPermissionCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLSetPermissionCell> TVLSetPermissionCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLSetPermissionCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, 50));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->titleLabel_ = permissionCellsLabel(ui::Rect(15, 10, 100, 30), 15, rgbColor(43, 43, 54));
  cell->titleLabel_->setText("谁可以看");
  // Starts at 115, right after the 100-wide title at 15, and ends at width − 35, leaving room for
  // the disclosure arrow.
  cell->detailLabel_ =
      permissionCellsLabel(ui::Rect(115, 10, width - 150, 30), 14, rgbColor(174, 174, 174));
  cell->detailLabel_->setTextAlignment(ui::TextAlignment::Right);
  cell->contentView()->addSubview(cell->titleLabel_);
  cell->contentView()->addSubview(cell->detailLabel_);
  return cell;
}

TVLChosePermissionCell::TVLChosePermissionCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLChosePermissionCell> TVLChosePermissionCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLChosePermissionCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, 60));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->titleLabel_ =
      permissionCellsLabel(ui::Rect(15, 10, width - 80, 20), 15, rgbColor(43, 43, 54));
  cell->detailLabel_ =
      permissionCellsLabel(ui::Rect(15, 32, width - 80, 18), 12, rgbColor(174, 174, 174));
  // At 40 wide and placed at width − 55, the button ends 15 points from the right edge.
  cell->checkBtn_ = std::make_shared<ui::Button>(ui::Rect(width - 55, 10, 40, 40));
  cell->checkBtn_->addTarget(cell, &TVLChosePermissionCell::check, ui::ControlEventTouchUpInside);
  // Sits at y 59, the last point of the 60-point row, as its separator.
  cell->line_ = std::make_shared<ui::View>(ui::Rect(15, 59, width - 15, 1));
  cell->line_->setBackgroundColor(rgbColor(230, 230, 230));
  cell->lineHeight_ =
      ui::LayoutConstraint::constraintWithItem(cell->line_, ui::LayoutAttribute::Height, 1);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->titleLabel_, cell->detailLabel_, cell->checkBtn_, cell->line_}) {
    cell->contentView()->addSubview(view);
  }
  // The constraint is added before awakeFromNib runs below, because that method sets its constant.
  cell->line_->addConstraint(cell->lineHeight_);
  // Called by hand because the cell is built in code here, so the base setup and the hairline
  // height both still run.
  cell->awakeFromNib();
  return cell;
}

void TVLChosePermissionCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  // One device pixel: at a scale of 2 the constant becomes 0.5 points, and at 3 about 0.33.
  lineHeight_->setConstant(1 / ui::Screen::mainScreen().scale());
}

void TVLChosePermissionCell::setState(unsigned long state) {
  // The state is stored whatever its value, even when no image matches it.
  state_ = state;
  const char* name = state == 1   ? "choseContact_selected"
                     : state == 2 ? "choseContact_nullSelected"
                                  : nullptr;
  // States other than 1 and 2 keep whatever image the button already shows.
  if (!name) return;
  auto image = ui::Image::imageNamed(name);
  checkBtn_->setImage(image, ui::ControlStateNormal);
  // The same image for both states keeps the button's look unchanged while it is pressed.
  checkBtn_->setImage(image, ui::ControlStateHighlighted);
}

void TVLChosePermissionCell::check() {
  // Without a block, a tap does nothing.
  if (checkBlock_) checkBlock_();
}
