/*
 * Builds the invitation-code cell in code at a given width and fills it from one code row. fromNib
 * lays out four centred labels on a clear cell, with a card inset 20 points from each side.
 * configureCellWithData then rounds corners, keeps the code and share labels above the card, and
 * sets text and colours from the row's canUse flag. Each branch sets the code's colour and
 * tappability and the info line's text and colour, so a reused cell shows only its new row's
 * state.
 */
#include "tvl_ios/account/invite_friend/TVLInviteCodeListTableViewCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Every label in the cell is made here, so they all share the system font and centred text.
std::shared_ptr<ui::Label> centredLabel(const ui::Rect& frame, double fontSize) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  label->setTextAlignment(ui::TextAlignment::Center);
  return label;
}

}  // namespace

TVLInviteCodeListTableViewCell::TVLInviteCodeListTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "Cell") {}

std::shared_ptr<TVLInviteCodeListTableViewCell> TVLInviteCodeListTableViewCell::fromNib(
    double width) {
  auto cell = std::make_shared<TVLInviteCodeListTableViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->setBackgroundColor(ui::Color::clearColor());
  // The card is the width less 20 points each side. At width 375 it is 335 wide, and the code box,
  // inset 20 more on each side, is 295 wide at x 40.
  double cardWidth = width - 40;
  cell->whiteBackLabel_ = centredLabel(ui::Rect(20, 10, cardWidth, 157), 14);
  cell->whiteBackLabel_->setBackgroundColor(ui::Color::whiteColor());
  cell->inviteCodeLabel_ = centredLabel(ui::Rect(40, 30, cardWidth - 40, 60), 34);
  cell->inviteCodeLabel_->setBackgroundColor(rgbColor(245, 245, 245));
  cell->codeUsedInfoLabel_ = centredLabel(ui::Rect(20, 102, cardWidth, 18), 13);
  // The badge is 80 wide and centred on the cell: at width 375 its x is (375 - 80) / 2 = 147.5.
  cell->clickShareLabel_ = centredLabel(ui::Rect((width - 80) / 2, 128, 80, 24), 12);
  cell->clickShareLabel_->setText("分享");
  // Added in this order, the white card is at the back and the later labels draw over it.
  for (const auto& label : {cell->whiteBackLabel_, cell->inviteCodeLabel_, cell->codeUsedInfoLabel_,
                            cell->clickShareLabel_}) {
    cell->contentView()->addSubview(label);
  }
  return cell;
}

void TVLInviteCodeListTableViewCell::configureCellWithData(const base::Value& row) {
  whiteBackLabel_->setClipsToBounds(true);
  whiteBackLabel_->layer().setCornerRadius(7);
  // Raising the code box and the badge keeps them drawn over the white card that shares their
  // area.
  contentView()->bringSubviewToFront(inviteCodeLabel_);
  contentView()->bringSubviewToFront(clickShareLabel_);
  inviteCodeLabel_->setClipsToBounds(true);
  inviteCodeLabel_->layer().setCornerRadius(7);
  clickShareLabel_->setClipsToBounds(true);
  clickShareLabel_->layer().setCornerRadius(8);
  clickShareLabel_->setBackgroundColor(ui::Color(210 / 255.0, 210 / 255.0, 210 / 255.0));
  clickShareLabel_->setTextColor(ui::Color::whiteColor());

  inviteCodeLabel_->setText(base::stringValue(row, "code"));
  // Any non-zero canUse marks the code as used. It is greyed and not tappable, and shareUrl_ is
  // left untouched in this branch.
  if (base::intValue(row, "canUse") != 0) {
    inviteCodeLabel_->setTextColor(ui::Color::lightGrayColor());
    inviteCodeLabel_->setUserInteractionEnabled(false);
    codeUsedInfoLabel_->setText("您的邀请码已被使用");
    codeUsedInfoLabel_->setTextColor(ui::Color::grayColor());
  } else {
    inviteCodeLabel_->setUserInteractionEnabled(true);
    inviteCodeLabel_->setTextColor(ui::Color::blackColor());
    shareUrl_ = base::stringValue(row, "shareUrl");
    codeUsedInfoLabel_->setText("点击邀请码分享给您的好友");
    codeUsedInfoLabel_->setTextColor(ui::Color::blackColor());
  }
}
