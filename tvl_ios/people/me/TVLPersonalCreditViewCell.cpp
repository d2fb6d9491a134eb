/*
 * Builds the me tab's credit row in code and forwards its two buttons' taps to blocks the owner
 * sets. Each button's touch-up action calls its click method, which logs a line and then runs the
 * block when one is set; a tap before a block is set only logs.
 */
#include "tvl_ios/people/me/TVLPersonalCreditViewCell.h"

#include "platform/base/log_sink.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLPersonalCreditViewCell::TVLPersonalCreditViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {}

void TVLPersonalCreditViewCell::clickCreditBtn() {
  base::logLine(base::LogLevel::kInfo, "信用金");
  if (creditBlock_) creditBlock_();
}

void TVLPersonalCreditViewCell::clickGetCreditBtn() {
  base::logLine(base::LogLevel::kInfo, "获取信用金");
  if (getCreditBlock_) getCreditBlock_();
}

std::vector<std::shared_ptr<ui::View>> TVLPersonalCreditViewCellNib() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLPersonalCreditViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, 50));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();

  cell->creditButton = std::make_shared<ui::Button>(ui::Rect(0, 0, 80, 50));
  cell->creditButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  cell->creditButton->setTitleEdgeInsets(ui::EdgeInsets{0, 15, 0, 0});
  cell->creditButton->setTitle("Tamblet", ui::ControlStateNormal);
  cell->creditButton->setTitleColor(rgbColor(43, 43, 54), ui::ControlStateNormal);
  cell->creditButton->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  content->addSubview(cell->creditButton);

  // The balance sits between the buttons: on a 375-point screen it spans 80 to 225 and the right
  // button 235 to 375, leaving a 10-point gap.
  cell->creditNumLabel = std::make_shared<ui::Label>(ui::Rect(80, 10, width - 230, 30));
  cell->creditNumLabel->setFont(ui::Font::boldSystemFontOfSize(17));
  cell->creditNumLabel->setTextColor(rgbColor(251, 94, 94));
  cell->creditNumLabel->setText("0");
  // The label takes no touches; only the buttons react.
  cell->creditNumLabel->setUserInteractionEnabled(false);
  content->addSubview(cell->creditNumLabel);

  cell->getCreditButton = std::make_shared<ui::Button>(ui::Rect(width - 140, 0, 140, 50));
  cell->getCreditButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  cell->getCreditButton->setTitleEdgeInsets(ui::EdgeInsets{0, 0, 0, 15});
  cell->getCreditButton->setTitle("如何获得Tamblet", ui::ControlStateNormal);
  cell->getCreditButton->setTitleColor(rgbColor(136, 136, 136), ui::ControlStateNormal);
  cell->getCreditButton->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  content->addSubview(cell->getCreditButton);

  // The buttons, which the cell owns, keep these actions, so the actions hold the cell weakly; a
  // strong capture would let the cell keep itself alive, and once the cell is gone a tap does
  // nothing.
  std::weak_ptr<TVLPersonalCreditViewCell> weak = cell;
  cell->creditButton->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto row = weak.lock()) row->clickCreditBtn();
      },
      ui::ControlEventTouchUpInside);
  cell->getCreditButton->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto row = weak.lock()) row->clickGetCreditBtn();
      },
      ui::ControlEventTouchUpInside);
  // awakeFromNib runs last, once every view exists, as it would for a nib-loaded cell.
  cell->awakeFromNib();
  return {cell};
}
