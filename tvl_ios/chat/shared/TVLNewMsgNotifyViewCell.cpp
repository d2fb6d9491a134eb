/*
 * Builds the settings row with a title and a switch. Both are placed in code from the screen's
 * width, and the switch's value change is routed to the cell's block.
 */
#include "tvl_ios/chat/shared/TVLNewMsgNotifyViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kRowHeight = 45;
constexpr double kMargin = 15;

}  // namespace

TVLNewMsgNotifyViewCell::TVLNewMsgNotifyViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "cell") {}

void TVLNewMsgNotifyViewCell::switchAction() {
  // Calls a copy of the block, so the block may replace itself through setSwitchBlock while it
  // runs.
  if (auto block = switchBlock_) block();
}

std::shared_ptr<TVLNewMsgNotifyViewCell> TVLNewMsgNotifyViewCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLNewMsgNotifyViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, kRowHeight));
  // Lays the row out at once, so its content view has the row's width before the parts go in.
  cell->layoutIfNeeded();  // the content view takes the row's width before the parts go in
  cell->setBackgroundColor(ui::Color::whiteColor());

  auto title =
      std::make_shared<ui::Label>(ui::Rect(kMargin, 0, width - 2 * kMargin - 60, kRowHeight));
  title->setFont(ui::Font::systemFontOfSize(15));
  title->setTextColor(rgbColor(43, 43, 54));
  title->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  // The switch is right-aligned within the margin and centred in the 45-point row.
  auto control = std::make_shared<ui::Switch>(
      ui::Rect(width - kMargin - ui::Switch::kWidth, (kRowHeight - ui::Switch::kHeight) / 2, 0, 0));
  control->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  control->addTarget(cell, &TVLNewMsgNotifyViewCell::switchAction, ui::ControlEventValueChanged);
  cell->contentView()->addSubview(title);
  cell->contentView()->addSubview(control);
  // These references are weak; the content view holds the parts themselves.
  cell->titleLabel = title;
  cell->switchControl = control;
  return cell;
}
