/*
 * Builds one row of the check-in board in code and fills it from a user record. loadSubViews sets
 * the fixed frames once, from the screen width. setData then sets the texts and the avatar image
 * and sizes the mood label from heightForRowWithContent, which also places the bottom line.
 * TVLWantPlayDistanceTimeText makes the right-hand text from the record's login time and position.
 */
#include "tvl_ios/activity/board/TVLWantToPlayViewCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::max();
constexpr double kMinSaidHeight = 20;

// A missing or non-string value reads as "", so a numeric field in these slots shows nothing.
std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, const ui::Color& colour) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setFont(ui::Font::systemFontOfSize(fontSize));
  made->setTextColor(colour);
  return made;
}

}  // namespace

// Returns "" when the login time yields no text. A lat or lng that is neither a non-empty string
// nor a number gives "未知 | time"; for example, lat 31.2 with lng "" gives 未知. Otherwise the
// distance to the own stored position is used.
std::string TVLWantPlayDistanceTimeText(const base::Value& record) {
  std::string time = timeIntervalFormDate(textOf(record, "loginTime"), true);
  if (time.empty()) return "";
  const base::Value& lat = base::member(record, "lat");
  const base::Value& lng = base::member(record, "lng");
  if (!base::isNonEmptyString(lat) && !lat.is_number()) return base::format("未知 | %@", time);
  if (!base::isNonEmptyString(lng) && !lng.is_number()) return base::format("未知 | %@", time);
  std::string distance = TVLDistanceFromOwnPosition(base::doubleValue(lat), base::doubleValue(lng));
  return base::format("%@ | %@", distance, time);
}

TVLWantToPlayViewCell::TVLWantToPlayViewCell(ui::TableViewCellStyle style,
                                             std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      data_(std::make_unique<base::Value>(base::Value::object())) {
  // The views are made once and reused by every later setData.
  loadSubViews();
}

TVLWantToPlayViewCell::~TVLWantToPlayViewCell() = default;

void TVLWantToPlayViewCell::loadSubViews() {
  const double width = TVLScreenWidth();
  // The avatar is 55 by 65 at (15, 15). User interaction must be on for the tap recogniser to
  // fire.
  avatarImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 55, 65));
  avatarImageView->layer().setCornerRadius(3);
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setClipsToBounds(true);
  avatarImageView->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The cell owns the avatar and so the recogniser.
  tap->addAction([this](const std::shared_ptr<ui::GestureRecognizer>&) { gotoPersonalVC(); });
  avatarImageView->addGestureRecognizer(tap);
  contentView()->addSubview(avatarImageView);

  // The text column starts 8 points right of the avatar, at x 78.
  double left = avatarImageView->frame().maxX() + 8;
  nameLabel = label(ui::Rect(left, 15, 150, 20), 15, rgbColor(43, 43, 54));
  contentView()->addSubview(nameLabel);

  // 150 wide starting 165 from the right edge, which leaves a 15-point right margin.
  distanceTimeLabel = label(ui::Rect(width - 165, 15, 150, 20), 12, rgbColor(174, 174, 174));
  distanceTimeLabel->setTextAlignment(ui::TextAlignment::Right);
  contentView()->addSubview(distanceTimeLabel);

  double badgeTop = nameLabel->frame().maxY() + 8;
  sexBtn = std::make_shared<TVLSexButton>(ui::Point{left, badgeTop});
  contentView()->addSubview(sexBtn);

  constellationLabel =
      label(ui::Rect(sexBtn->frame().maxX() + 10, badgeTop, 100, 20), 12, rgbColor(102, 102, 102));
  // Lines the star sign up vertically with the age-and-sex badge.
  ui::Point centre = constellationLabel->center();
  centre.y = sexBtn->center().y;
  constellationLabel->setCenter(centre);
  contentView()->addSubview(constellationLabel);

  // Left with no frame until setData knows the text's height.
  saidLabel = label(ui::Rect(), 14, rgbColor(102, 102, 102));
  saidLabel->setNumberOfLines(0);
  contentView()->addSubview(saidLabel);

  line = std::make_shared<ui::Label>(ui::Rect());
  line->setBackgroundColor(rgbColor(225, 225, 225));
  contentView()->addSubview(line);
}

// 88 is the 78-point text column start plus a 10-point right margin, so the measurement matches
// the width setData gives the label.
double TVLWantToPlayViewCell::heightForRowWithContent(std::string_view content) {
  ui::Rect rect = ui::boundingRectWithSize(
      content, ui::Size{TVLScreenWidth() - 88, kUnbounded},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(14)}});
  // Rounds up to a whole point and never drops below 20, so an empty mood line still takes 20
  // points.
  return std::max(std::ceil(rect.height()), kMinSaidHeight);
}

void TVLWantToPlayViewCell::gotoPersonalVC() {
  // Does nothing when no block is set.
  if (personalInfoBlock_) personalInfoBlock_();
}

void TVLWantToPlayViewCell::setData(const base::Value& record) {
  *data_ = record;
  // Shows the default avatar until the image loads, or when the URL is empty.
  kits::setImageWithURL(avatarImageView, textOf(record, "userImg"),
                        ui::Image::imageNamed("wantPlay_default_avatar.png"));
  nameLabel->setText(textOf(record, "userName"));
  // Formats age and sex whatever their stored type.
  sexBtn->setAge(base::format("%@", base::member(record, "age")),
                 base::format("%@", base::member(record, "sex")));
  constellationLabel->setText(textOf(record, "constellation"));
  distanceTimeLabel->setText(TVLWantPlayDistanceTimeText(record));

  std::string said = textOf(record, "content");
  saidLabel->setText(said);
  const double width = TVLScreenWidth();
  // The same height places the bottom line. The row is height + 80 high, so at screen scale 2 the
  // line runs from height + 79.2 to height + 79.7.
  const double height = heightForRowWithContent(said);
  saidLabel->setFrame(ui::Rect(avatarImageView->frame().maxX() + 8, sexBtn->frame().maxY() + 8,
                               width - 88, height));
  // Just above the row's bottom edge, so the next row does not cover it.
  line->setFrame(ui::Rect(0, height + 79.2, width, 1 / ui::Screen::mainScreen().scale()));
}
