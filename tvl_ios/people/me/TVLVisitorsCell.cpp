/*
 * Builds and fills one visitor tile. The constructor stacks the avatar, its mask, the name and a
 * badge-and-time row at fixed y positions. configWithData fills them from one visit record, and
 * layoutSubviews centres each piece in whatever width the cell gets. timeIntervalFormDate turns
 * the visit time into the row's short text by comparing it with the local clock.
 */
#include "tvl_ios/people/me/TVLVisitorsCell.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// The avatar and the mask share this size; a 125-point cell centres them at x = (125 - 75) / 2 =
// 25.
constexpr double kAvatarWidth = 75;
constexpr double kAvatarHeight = 86;
constexpr double kRowHeight = 13;

}  // namespace

TVLVisitorsCell::TVLVisitorsCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {
  setBackgroundColor(ui::Color::whiteColor());
  const auto& content = contentView();
  headIV = std::make_shared<ui::ImageView>(ui::Rect(0, 15, kAvatarWidth, kAvatarHeight));
  headIV->setContentMode(ui::ContentMode::ScaleAspectFill);
  headIV->setClipsToBounds(true);
  content->addSubview(headIV);
  // Same frame as the avatar and added after it, so the mask image is drawn over the photo.
  maskView = std::make_shared<ui::ImageView>(ui::Rect(0, 15, kAvatarWidth, kAvatarHeight));
  maskView->setImage(ui::Image::imageNamed("MaskCopy 1"));
  content->addSubview(maskView);
  nameLabel = std::make_shared<ui::Label>(ui::Rect(0, 15 + kAvatarHeight + 15, kAvatarWidth, 14));
  nameLabel->setFont(ui::Font::systemFontOfSize(12));
  nameLabel->setTextColor(rgbColor(43, 43, 54));
  nameLabel->setTextAlignment(ui::TextAlignment::Center);
  content->addSubview(nameLabel);
  // The name ends at 15 + 86 + 15 + 14 = 130, so this row starts at 141; layoutSubviews later sets
  // its x and width.
  sexAndTimeView = std::make_shared<ui::View>(
      ui::Rect(0, nameLabel->frame().maxY() + 11, kAvatarWidth, kRowHeight));
  content->addSubview(sexAndTimeView);
  sexBtn = std::make_shared<TVLSexButton>(ui::Point{0, 0});
  sexAndTimeView->addSubview(sexBtn);
  timeLabel = std::make_shared<ui::Label>(
      ui::Rect(sexBtn->frame().maxX() + 3, 0, kAvatarWidth, kRowHeight));
  timeLabel->setFont(ui::Font::systemFontOfSize(12));
  timeLabel->setTextColor(ui::Color::colorWithWhite(0.4, 1));
  timeLabel->setAdjustsFontSizeToFitWidth(true);
  sexAndTimeView->addSubview(timeLabel);
}

std::string TVLVisitorsCell::timeIntervalFormDate(std::string_view visitTime) {
  std::optional<double> then = convertDateFromString(visitTime);
  // The local wall-clock time on the same footing as the visit, cut to the minute.
  std::optional<double> now =
      convertDateFromString(base::dateDescription(getLocalTimeNow(base::now())).substr(0, 16));
  if (!then || !now) return "";
  // For example, 6000 s is 0.07 days, 1.67 hours and 100 minutes, so the hours branch gives
  // "2小时前", because %.f rounds to the nearest whole number.
  const double seconds = *now - *then;
  const double days = seconds / 86400;
  const double hours = seconds / 3600;
  const double minutes = seconds / 60;
  if (days > 5) {
    // Past five days the visit's own date is shown: the text after the first five characters, up
    // to the first space, so "yyyy-MM-dd HH:mm" yields "MM-dd".
    std::string_view rest = visitTime.size() > 5 ? visitTime.substr(5) : std::string_view();
    return std::string(rest.substr(0, rest.find(' ')));
  }
  if (days >= 1) return base::format("%.f天前", days);
  if (hours >= 1) return base::format("%.f小时前", hours);
  if (minutes >= 1) return base::format("%.f分钟前", minutes);
  // Also reached when the visit is later than the local clock, since every gap is then negative.
  return "刚刚";
}

void TVLVisitorsCell::configWithData(const base::Value& record) {
  kits::setImageWithURL(headIV, base::stringValue(base::member(record, "imgs")),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  nameLabel->setText(base::stringValue(base::member(record, "userName")));
  sexBtn->setAge(base::format("%@", base::member(record, "age")),
                 base::format("%@", base::member(record, "sex")));
  timeLabel->setText(timeIntervalFormDate(base::stringValue(base::member(record, "visitTime"))));
  // The new time text may change the row's width, and only layoutSubviews recomputes it.
  setNeedsLayout();
}

void TVLVisitorsCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  for (const auto& part : {headIV, maskView}) {
    ui::Rect frame = part->frame();
    frame.origin.x = (width - kAvatarWidth) / 2;
    part->setFrame(frame);
  }
  ui::Rect name = nameLabel->frame();
  name.origin.x = headIV->frame().origin.x;
  nameLabel->setFrame(name);

  ui::Rect time = timeLabel->frame();
  // The label is as wide as its text but never runs past the cell's edge: text 40 wide starting at
  // x 33 in a 125-point cell keeps its width of 40.
  time.size.width =
      std::min(timeLabel->sizeThatFits(ui::Size{width, kRowHeight}).width, width - time.origin.x);
  timeLabel->setFrame(time);
  ui::Rect row = sexAndTimeView->frame();
  // The row spans badge, gap and time exactly, so centring the row centres the pair: a row ending
  // at 73 gives x = (125 - 73) / 2 = 26.
  row.size.width = time.maxX();
  row.origin.x = (width - row.size.width) / 2;
  sexAndTimeView->setFrame(row);
}
