/*
 * Builds the recharge screen's two row kinds in code, at the main screen's width, making new
 * objects on each call. The amount row has two lines of text, and the channel row has an icon, a
 * name and a hidden image view. Outlets are set before awakeFromNib, which for a channel row
 * rounds the icon.
 */
#include "tvl_ios/credit/TVLCreditRechargeView.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Equal to the recharge screen's kRowHeight, which is the height the table gives these rows.
constexpr double kCreditRechargeViewRowHeight = 60;

std::shared_ptr<ui::Label> creditRechargeViewLabel(const ui::Rect& frame, double size) {
  auto creditRechargeViewLabel = std::make_shared<ui::Label>(frame);
  creditRechargeViewLabel->setFont(ui::Font::systemFontOfSize(size));
  creditRechargeViewLabel->setTextColor(rgbColor(51, 51, 51));
  creditRechargeViewLabel->setBackgroundColor(ui::Color::clearColor());
  return creditRechargeViewLabel;
}

template <class Cell>
std::shared_ptr<Cell> row(double width) {
  auto cell = std::make_shared<Cell>();
  cell->setFrame(ui::Rect(0, 0, width, kCreditRechargeViewRowHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

std::shared_ptr<TVLCreditRechargeAmountCell> amountRow(double width) {
  auto cell = row<TVLCreditRechargeAmountCell>(width);
  // The two lines sit at 9 and 32 points in the 60-point row, the first in 15-point type and the
  // second in 13-point type.
  cell->creditNumLab = creditRechargeViewLabel(ui::Rect(15, 9, width - 30, 20), 15);
  cell->moneyNumLab = creditRechargeViewLabel(ui::Rect(15, 32, width - 30, 18), 13);
  cell->contentView()->addSubview(cell->creditNumLab);
  cell->contentView()->addSubview(cell->moneyNumLab);
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLCreditPayChannelCell> channelRow(double width) {
  auto cell = row<TVLCreditPayChannelCell>(width);
  cell->channelIcon = std::make_shared<ui::ImageView>(ui::Rect(15, 12, 36, 36));
  cell->channelNameLab = creditRechargeViewLabel(ui::Rect(63, 20, width - 120, 20), 15);
  // Placed at the right with a 15-point margin and hidden; the recharge screen never shows it.
  cell->checkImgV = std::make_shared<ui::ImageView>(ui::Rect(width - 37, 21, 22, 18));
  cell->checkImgV->setHidden(true);
  for (const auto& view : {std::static_pointer_cast<ui::View>(cell->channelIcon),
                           std::static_pointer_cast<ui::View>(cell->channelNameLab),
                           std::static_pointer_cast<ui::View>(cell->checkImgV)}) {
    cell->contentView()->addSubview(view);
  }
  cell->awakeFromNib();
  return cell;
}

}  // namespace

void TVLCreditPayChannelCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  // The null check lets a cell that is woken without an icon skip the rounding.
  if (channelIcon) cutCorners(*channelIcon);
}

std::vector<std::shared_ptr<ui::View>> TVLCreditRechargeViewNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  // Both rows are built on every call, even when the caller keeps only one.
  return {amountRow(width), channelRow(width)};
}
