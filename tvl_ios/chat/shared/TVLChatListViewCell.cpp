/*
 * Builds and lays out a conversation row, and turns a message time into the short text it shows.
 * fromNib creates each part with an empty frame, adds it to the content view and then lays it out
 * once. layoutSubviews derives every frame from the row's current bounds, so a row of any width
 * can be reused. TVLChatListTimeText compares the calendar days of two formatted times and keeps
 * either the clock time or the month and day.
 */
#include "tvl_ios/chat/shared/TVLChatListViewCell.h"

#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"

namespace {

constexpr double kAvatarSide = 48;
// A fixed-width pattern, so the date is always at characters 0–9, the month and day at 5–9, and
// the hour and minute at 11–15.
constexpr const char* kFullTime = "yyyy-MM-dd HH:mm:ss";

// A label with no frame yet, given only its font and colour; layoutSubviews sets its frame later.
std::shared_ptr<ui::Label> rowLabel(double fontSize, const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(ui::Rect());
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  label->setTextColor(colour);
  return label;
}

}  // namespace

std::string TVLChatListTimeText(double latestTime, double now) {
  std::string latest = base::formatDate(latestTime, kFullTime, base::TimeZone::device());
  std::string current = base::formatDate(getLocalTimeNow(now), kFullTime, base::TimeZone::gmt());
  // A text too short to hold the hour and minute yields an empty time instead of a substring past
  // its end.
  if (latest.size() < 16 || current.size() < 16) return "";
  // If both days match, the clock part (characters 11–15) is kept; otherwise the month and day
  // (characters 5–9) are kept.
  return latest.substr(0, 10) == current.substr(0, 10) ? latest.substr(11, 5) : latest.substr(5, 5);
}

TVLChatListViewCell::TVLChatListViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLChatListViewCellReuseIdentifer) {}

std::shared_ptr<TVLChatListViewCell> TVLChatListViewCell::fromNib(double width) {
  auto cell = std::make_shared<TVLChatListViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->avatarImgView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->avatarImgView_->setClipsToBounds(true);
  cell->avatarImgView_->layer().setCornerRadius(kAvatarSide / 2);
  cell->userNameLabel_ = rowLabel(16, ui::Color::blackColor());
  cell->msgLabel_ = rowLabel(13, ui::Color::grayColor());
  cell->timeLabel_ = rowLabel(12, ui::Color::lightGrayColor());
  cell->timeLabel_->setTextAlignment(ui::TextAlignment::Right);
  cell->muteIconView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->singleLine_ = std::make_shared<ui::View>(ui::Rect());
  cell->singleLine_->setBackgroundColor(ui::Color::colorWithRed(0.88, 0.88, 0.88, 1));
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->avatarImgView_),
        std::static_pointer_cast<ui::View>(cell->userNameLabel_),
        std::static_pointer_cast<ui::View>(cell->msgLabel_),
        std::static_pointer_cast<ui::View>(cell->timeLabel_),
        std::static_pointer_cast<ui::View>(cell->muteIconView_), cell->singleLine_}) {
    cell->contentView()->addSubview(part);
  }
  cell->layoutSubviews();
  return cell;
}

void TVLChatListViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The base constructor can lay out the row before fromNib has made its parts, so nothing is
  // placed until they exist.
  if (!avatarImgView_) return;
  double width = bounds().width(), height = bounds().height();
  // Text begins right of the avatar: the 12 margin, the 48 avatar and a 10 gap make 70.
  double textLeft = 12 + kAvatarSide + 10;
  avatarImgView_->setFrame(ui::Rect(12, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  // For a 375-wide row, the time spans 283–363, and the name spans 70–275, stopping short of the
  // time.
  timeLabel_->setFrame(ui::Rect(width - 12 - 80, 12, 80, 18));
  userNameLabel_->setFrame(ui::Rect(textLeft, 12, width - textLeft - 100, 20));
  // The message is 40 narrower than the row's remaining width, leaving room for the 14-point mute
  // mark placed at 349 on a 375-wide row.
  msgLabel_->setFrame(ui::Rect(textLeft, 38, width - textLeft - 40, 18));
  muteIconView_->setFrame(ui::Rect(width - 12 - 14, 40, 14, 14));
  // One device pixel, whatever the screen's scale.
  double line = 1 / ui::Screen::mainScreen().scale();
  singleLine_->setFrame(ui::Rect(textLeft, height - line, width - textLeft, line));
}
