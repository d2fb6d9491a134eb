/*
 * Shows one tribe member as a table row. The avatar is on the left. The name is sized to its text,
 * with the age badge and, for role 1, the owner badge right behind it, and the social line sits
 * below. fromNib builds every subview, adds it to the content view and measures the one-pixel
 * divider. setData fills the subviews from a JSON record and keeps a copy, and layoutSubviews
 * places them from the cell's bounds and the measured name width.
 */
#include "tvl_ios/chat/tribe/TVLTribeMemberCell.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/chat/tribe/TVLTribePersonRow.h"

namespace {

// Sizes in points; the text column starts at kMargin + kAvatarSide + 12 = 77.
constexpr double kAvatarSide = 50;
constexpr double kMargin = 15;
constexpr double kNameFont = 15;
constexpr const char* kAvatarPlaceholder = "contact_default_avatar.png";
constexpr const char* kOwnerBadge = "tribeMember_owner.png";

}  // namespace

// data_ starts as an empty value, so setData always has a target to copy the record into.
TVLTribeMemberCell::TVLTribeMemberCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLTribeMemberCellReuseIdentifer),
      data_(std::make_unique<base::Value>()) {}
TVLTribeMemberCell::~TVLTribeMemberCell() = default;

std::shared_ptr<TVLTribeMemberCell> TVLTribeMemberCell::fromNib(double width) {
  auto cell = std::make_shared<TVLTribeMemberCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  // Every subview starts with an empty frame; the layoutSubviews call at the end of fromNib gives
  // them their places.
  cell->avatarImageView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  cell->avatarImageView_->setClipsToBounds(true);
  cell->avatarImageView_->layer().setCornerRadius(4);
  cell->nameLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->nameLabel_->setFont(ui::Font::systemFontOfSize(kNameFont));
  cell->nameLabel_->setTextColor(ui::Color::colorWithRed(0.2, 0.2, 0.2, 1));
  cell->socialLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->socialLabel_->setFont(ui::Font::systemFontOfSize(13));
  cell->socialLabel_->setTextColor(ui::Color::grayColor());
  cell->sexBtn_ = std::make_shared<TVLSexButton>();
  cell->tribeOwnerView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->singleLine_ = std::make_shared<ui::View>(ui::Rect());
  cell->singleLine_->setBackgroundColor(ui::Color::colorWithRed(0.88, 0.88, 0.88, 1));
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->avatarImageView_),
        std::static_pointer_cast<ui::View>(cell->nameLabel_),
        std::static_pointer_cast<ui::View>(cell->socialLabel_),
        std::static_pointer_cast<ui::View>(cell->sexBtn_),
        std::static_pointer_cast<ui::View>(cell->tribeOwnerView_), cell->singleLine_}) {
    cell->contentView()->addSubview(part);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Waking from the nib: one device pixel for the line.
  cell->singleLineHeight_ = 1 / ui::Screen::mainScreen().scale();
  // Lays out once, so the parts have frames before any record arrives.
  cell->layoutSubviews();
  return cell;
}

// Uses the same measuring helper as the chooser cell, so names are sized alike in both lists.
double TVLTribeMemberCell::widthOfString(std::string_view text, double fontSize) {
  return TVLTribeNameWidth(text, fontSize);
}

void TVLTribeMemberCell::setData(const base::Value& record) {
  *data_ = record;
  kits::setImageWithURL(avatarImageView_, TVLTextOrEmpty(record, "userImg"),
                        ui::Image::imageNamed(kAvatarPlaceholder));
  std::string name = TVLTextOrEmpty(record, "userName");
  nameLabel_->setText(name);
  // Measured at the label's own font size, so layoutSubviews can make the label exactly as wide as
  // the text.
  nameWidth_ = widthOfString(name, kNameFont);
  socialLabel_->setText(TVLSocialInfoText(record));
  sexBtn_->setAge(base::stringValue(record, "age"), base::stringValue(record, "sex"));
  // Role 1 shows the owner badge; any other role clears the image, which matters when a reused
  // cell last showed an owner.
  tribeOwnerView_->setImage(base::intValue(record, "role") == 1 ? ui::Image::imageNamed(kOwnerBadge)
                                                                : nullptr);
  // Lays out at once instead of only marking, so the frames match the new name width immediately.
  setNeedsLayout();
  layoutSubviews();
}

void TVLTribeMemberCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Returns early until fromNib has built the subviews.
  if (!avatarImageView_) return;
  double width = bounds().width(), height = bounds().height();
  double left = kMargin + kAvatarSide + 12;
  avatarImageView_->setFrame(
      ui::Rect(kMargin, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  // The name as wide as its text, leaving room for the badges behind it.
  double nameWidth = std::min(nameWidth_, width - left - 33 - 30 - 3 * 6 - kMargin);
  // At width 375 the cap is 375 − 77 − 33 − 30 − 18 − 15 = 202: a 120-point name keeps 120 and a
  // 300-point one gets 202; the max with zero covers rows too narrow for the badges.
  nameLabel_->setFrame(ui::Rect(left, 18, std::max(0.0, nameWidth), 20));
  // The age badge starts 6 points after the name, e.g. 77 + 120 + 6 = 203, and the owner badge 6
  // points after the badge's 33-point width, at 242.
  double x = left + std::max(0.0, nameWidth) + 6;
  sexBtn_->setFrame(ui::Rect(x, 21.5, 33, 13));
  tribeOwnerView_->setFrame(ui::Rect(x + 33 + 6, 20, 30, 16));
  socialLabel_->setFrame(ui::Rect(left, 44, width - left - kMargin, 18));
  // The divider starts at the margin and fills the bottom singleLineHeight_ of the row.
  singleLine_->setFrame(
      ui::Rect(kMargin, height - singleLineHeight_, width - kMargin, singleLineHeight_));
}
