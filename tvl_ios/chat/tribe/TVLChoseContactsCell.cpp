/*
 * Builds the contact row of the tribe picker: avatar, name, a hidden sex-and-age badge, social
 * info and a check mark. fromNib creates and adds every part and fixes the line's one-pixel
 * height. setData then fills the parts from a row value, measures the name and lays the row out
 * again. layoutSubviews places each part from the bounds and the measured name width. The check
 * button only forwards taps to checkBlock_, and the block decides what a tap changes.
 */
#include "tvl_ios/chat/tribe/TVLChoseContactsCell.h"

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

constexpr double kAvatarSide = 50;
constexpr double kMargin = 15;
constexpr double kCheckSide = 44;
constexpr double kNameFont = 15;

// A state of 1 shows selected and 2 shows unselected. Any other value, missing included, shows the
// null mark.
const char* checkImage(long state) {
  switch (state) {
    case 1:
      return "choseContact_selected.png";
    case 2:
      return "choseContact_unSelected.png";
    default:
      return "choseContact_nullSelected.png";
  }
}

}  // namespace

TVLChoseContactsCell::TVLChoseContactsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLChoseContactsCellReuseIdentifer),
      data_(std::make_unique<base::Value>()) {}
TVLChoseContactsCell::~TVLChoseContactsCell() = default;

std::shared_ptr<TVLChoseContactsCell> TVLChoseContactsCell::fromNib(double width) {
  auto cell = std::make_shared<TVLChoseContactsCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->avatarImageView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  cell->avatarImageView_->setClipsToBounds(true);
  cell->avatarImageView_->layer().setCornerRadius(4);
  cell->userNameLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->userNameLabel_->setFont(ui::Font::systemFontOfSize(kNameFont));
  cell->userNameLabel_->setTextColor(ui::Color::colorWithRed(0.2, 0.2, 0.2, 1));
  cell->sexBtn_ = std::make_shared<TVLSexButton>();
  cell->socialInfoLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->socialInfoLabel_->setFont(ui::Font::systemFontOfSize(13));
  cell->socialInfoLabel_->setTextColor(ui::Color::grayColor());
  cell->checkBtn_ = std::make_shared<ui::Button>(ui::Rect());
  cell->checkBtn_->addTarget(cell, &TVLChoseContactsCell::checkAction,
                             ui::ControlEventTouchUpInside);
  cell->singleLine_ = std::make_shared<ui::View>(ui::Rect());
  cell->singleLine_->setBackgroundColor(ui::Color::colorWithRed(0.88, 0.88, 0.88, 1));
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->avatarImageView_),
        std::static_pointer_cast<ui::View>(cell->userNameLabel_),
        std::static_pointer_cast<ui::View>(cell->sexBtn_),
        std::static_pointer_cast<ui::View>(cell->socialInfoLabel_),
        std::static_pointer_cast<ui::View>(cell->checkBtn_), cell->singleLine_}) {
    cell->contentView()->addSubview(part);
  }
  // Waking from the nib: one device pixel for the line.
  cell->sigleLineHeight_ = 1 / ui::Screen::mainScreen().scale();
  // Runs after the line height is set, so the first layout already draws the line one pixel high.
  cell->layoutSubviews();
  return cell;
}

double TVLChoseContactsCell::widthOfString(std::string_view text, double fontSize) {
  return TVLTribeNameWidth(text, fontSize);
}

void TVLChoseContactsCell::setData(const base::Value& row) {
  *data_ = row;
  // Shows the default avatar until the image at "userImg" loads, and keeps it if that address is
  // empty.
  kits::setImageWithURL(avatarImageView_, TVLTextOrEmpty(row, "userImg"),
                        ui::Image::imageNamed("contact_default_avatar.png"));
  std::string name = TVLTextOrEmpty(row, "userName");
  userNameLabel_->setText(name);
  // Keeps the measured width for layoutSubviews, which sizes the name label to fit its text.
  userNameWidth_ = widthOfString(name, kNameFont);
  // The age and sex are set from the row's values even though the badge is hidden just after.
  sexBtn_->setAge(base::format("%@", base::member(row, "linkmanAge")),
                  base::format("%@", base::member(row, "userSex")));
  sexBtn_->setHidden(true);
  socialInfoLabel_->setText(TVLSocialInfoText(row));
  auto mark = ui::Image::imageNamed(checkImage(base::intValue(row, "state")));
  // Setting the same image for the highlighted state stops the mark from changing while it is
  // pressed.
  checkBtn_->setImage(mark, ui::ControlStateNormal);
  checkBtn_->setImage(mark, ui::ControlStateHighlighted);
  layoutSubviews();
}

void TVLChoseContactsCell::checkAction() {
  if (checkBlock_) checkBlock_();
}

void TVLChoseContactsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Frames are placed only once fromNib has made the parts.
  if (!avatarImageView_) return;
  double width = bounds().width(), height = bounds().height();
  // Text starts at 77: the 15 margin, the 50 avatar and a 12 gap.
  double left = kMargin + kAvatarSide + 12;
  avatarImageView_->setFrame(
      ui::Rect(kMargin, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  // The name is as wide as its text, but no wider than the room left after the check, the badge
  // and the gaps. On a 375-wide row that cap is 375 − 166 = 209. A narrow row clamps it to 0.
  double nameWidth = std::max(0.0, std::min(userNameWidth_, width - left - kCheckSide - 33 - 12));
  userNameLabel_->setFrame(ui::Rect(left, 18, nameWidth, 20));
  // The badge follows the name 6 points after it; an 80-wide name puts it at x = 163.
  sexBtn_->setFrame(ui::Rect(left + nameWidth + 6, 21.5, 33, 13));
  socialInfoLabel_->setFrame(ui::Rect(left, 44, width - left - kCheckSide - 10, 18));
  checkBtn_->setFrame(
      ui::Rect(width - kCheckSide - 5, (height - kCheckSide) / 2, kCheckSide, kCheckSide));
  // Starts the line at the left margin and runs it to the right edge at the bottom of the row.
  singleLine_->setFrame(
      ui::Rect(kMargin, height - sigleLineHeight_, width - kMargin, sigleLineHeight_));
}
