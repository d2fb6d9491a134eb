/*
 * Fills the activity detail header from a record: the poster, a title whose height drives a layout
 * constraint, and a column of labels and badges to the poster's right. Each item is placed below
 * or beside the one before it. setData first removes the previous labels, then rebuilds them from
 * a running y, so later rows move up when the time is missing. The free functions decide the price
 * badge and whether the activity falls on today. A poster tap hands the picture to the weakly held
 * delegate.
 */
#include "tvl_ios/activity/detail/TVLDetailHeaderView.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/activity/detail/TVLDetailHeaderViewNib.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr std::size_t kDayLength = 10;  // "yyyy-MM-dd"

double right(const ui::View& view) {
  return view.frame().origin.x + view.frame().size.width;
}

double bottom(const ui::View& view) {
  return view.frame().origin.y + view.frame().size.height;
}

// A grey line in the 12-point system font, added to `parent`.
std::shared_ptr<ui::Label> lineLabel(ui::View& parent, const ui::Rect& frame,
                                     const std::string& text) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(12));
  label->setTextColor(rgbColor(136, 136, 136));
  label->setText(text);
  parent.addSubview(label);
  return label;
}

// A white badge text on `colour` with rounded corners.
std::shared_ptr<ui::Label> badge(ui::View& parent, const ui::Rect& frame, const std::string& text,
                                 const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(12));
  label->setTextColor(ui::Color::whiteColor());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setBackgroundColor(colour);
  label->layer().setCornerRadius(2);
  label->setClipsToBounds(true);
  label->setText(text);
  parent.addSubview(label);
  return label;
}

}  // namespace

// Example: a price "25" gives "￥25", shown; a string "0" gives "免费", shown; a missing or empty
// price hides the badge.
TVLPriceBadge TVLDetailPriceBadge(const base::Value& record) {
  const base::Value& price = base::member(record, "price");
  std::string text = base::format("%@", price);
  TVLPriceBadge result;
  result.text = text == "0" ? "免费" : base::format("￥%@", price);
  result.shown = price.is_string() && !price.get_ref<const std::string&>().empty();
  return result;
}

bool TVLActivityIsToday(const base::Value& activityTime) {
  if (!activityTime.is_string()) return false;
  const std::string& time = activityTime.get_ref<const std::string&>();
  // A time of 10 units or fewer, such as a bare day, is never today; longer times compare their
  // first 10 units with today's date in the device's time zone.
  if (base::utf16Length(time) <= kDayLength) return false;
  return base::utf16Substring(time, 0, kDayLength) ==
         base::formatDate(base::now(), "yyyy-MM-dd", base::TimeZone::device());
}

std::shared_ptr<TVLDetailHeaderView> TVLDetailHeaderView::create(const ui::Rect& frame) {
  // The view comes from its nib and only then takes the frame.
  auto header = TVLDetailHeaderViewFromNib();
  header->setFrame(frame);
  return header;
}

TVLDetailHeaderView::TVLDetailHeaderView()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLDetailHeaderView::~TVLDetailHeaderView() = default;

void TVLDetailHeaderView::awakeFromNib() {
  posterImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  posterImageView->setClipsToBounds(true);
  // shared_from_this requires the header to be owned by a shared pointer when awakeFromNib runs.
  auto self = std::static_pointer_cast<TVLDetailHeaderView>(shared_from_this());
  addTapAction(*posterImageView, &TVLDetailHeaderView::showPicture, self);
  detailButton->addTarget(self, &TVLDetailHeaderView::headerViewAction,
                          ui::ControlEventTouchUpInside);
}

void TVLDetailHeaderView::headerViewAction() {
  if (headerViewBlock_) headerViewBlock_();
}

void TVLDetailHeaderView::showPicture() {
  auto delegate = delegate_.lock();
  // Nothing happens without a live delegate or before the poster image has loaded.
  if (!delegate || !posterImageView->image()) return;
  delegate->lookPicture(TVLDetailText(*data_, "posterImg"), posterImageView->image());
}

double TVLDetailHeaderView::heightOfString(std::string_view text, ui::Size size, double fontSize) {
  ui::Rect rect =
      ui::boundingRectWithSize(text, size, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
  // Heights are rounded up and never fall below 18: a text measuring 17.2 gives 18, and one
  // measuring 36.4 gives 37.
  return std::max(18.0, std::ceil(rect.size.height));
}

double TVLDetailHeaderView::widthOfString(std::string_view text, double fontSize) {
  ui::Rect rect =
      ui::boundingRectWithSize(text, ui::Size{0, 12}, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
  return std::ceil(rect.size.width);
}

void TVLDetailHeaderView::removeLines() {
  // The null checks cover the first setData, when none of these labels exist yet.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           timeLabel, distanceLabel, dotImageView, businessCircleLabel, adressLabel,
           evaluationLabel, freeLabel, dayLabel}) {
    if (view) view->removeFromSuperview();
  }
}

std::string TVLDetailHeaderView::distanceText() const {
  return TVLDistanceFromOwnPosition(base::doubleValue(*data_, "lat"),
                                    base::doubleValue(*data_, "lng"));
}

void TVLDetailHeaderView::setData(const base::Value& record) {
  *data_ = record;
  removeLines();
  double width = ui::Screen::mainScreen().bounds().size.width;

  kits::setImageWithURL(posterImageView, TVLDetailText(record, "posterImg"),
                        ui::Image::imageNamed("playList_default_poster.png"));

  std::string name = TVLDetailText(record, "activityName");
  titleLabel->setText(name);
  double titleSize = heightOfString(name, ui::Size{titleLabel->frame().size.width, 1000}, 15);
  // The constraint is held weakly and is skipped when it is gone.
  if (auto constraint = titleHeight.lock()) constraint->setConstant(titleSize);

  // Every line starts 10 points right of the poster; y starts 18 below the title's height, so a
  // title of 18 gives 36.
  double x = right(*posterImageView) + 10;
  double y = titleSize + 18;

  std::string time = TVLDetailText(record, "activityTime");
  bool hasTime = !time.empty();
  timeLabel = lineLabel(*this, ui::Rect(x, y, width - 136, 12), time);
  timeLabel->setHidden(!hasTime);
  // Only a shown time moves y down: 36 plus 12 plus 8 gives 56; without a time, the distance row
  // takes its place.
  if (hasTime) y = bottom(*timeLabel) + 8;

  std::string distance = distanceText();
  distanceLabel = lineLabel(*this, ui::Rect(x, y, widthOfString(distance, 12), 12), distance);

  // The 3-point dot is centred on the 12-point distance line at y plus 6 minus 1.5.
  dotImageView = std::make_shared<ui::ImageView>(
      ui::Rect(right(*distanceLabel) + 4, y + distanceLabel->frame().size.height / 2 - 1.5, 3, 3));
  dotImageView->setImage(ui::Image::imageNamed("playList_dian.png"));
  addSubview(dotImageView);

  std::string area = TVLDetailText(record, "businessArea");
  businessCircleLabel =
      lineLabel(*this, ui::Rect(right(*dotImageView) + 4, y, widthOfString(area, 12), 14), area);
  // The address takes the space left after the area, up to 40 points before the right edge.
  double addressX = right(*businessCircleLabel) + 8;
  adressLabel = lineLabel(*this, ui::Rect(addressX, y, width - addressX - 40, 14),
                          TVLDetailText(record, "businessAreaAddress"));

  // Without a time the evaluation has room for two lines.
  evaluationLabel =
      lineLabel(*this, ui::Rect(x, bottom(*distanceLabel) + 8, width - 166, hasTime ? 13 : 30),
                TVLDetailText(record, "evaluation"));
  evaluationLabel->setNumberOfLines(hasTime ? 1 : 2);

  // The badges sit 10 below the evaluation, whose height is 13 with a time and 30 without one.
  double badgeY = bottom(*evaluationLabel) + 10;
  TVLPriceBadge price = TVLDetailPriceBadge(record);
  freeLabel = badge(*this, ui::Rect(x, badgeY, widthOfString(price.text, 12) + 3, 17), price.text,
                    rgbColor(118, 203, 238));
  freeLabel->setHidden(!price.shown);

  // Without a price badge, the day badge moves to the line start instead of 16 past the price.
  double dayX = price.shown ? right(*freeLabel) + 16 : x;
  dayLabel = badge(*this, ui::Rect(dayX, badgeY, 40, 17), "今天", rgbColor(116, 207, 185));
  dayLabel->setHidden(!TVLActivityIsToday(base::member(record, "activityTime")));
}
