/*
 * Builds one activity row. awakeFromNib adds the title label and wires the poster tap and the
 * launch button once. Each setData then stores the record, removes the previous configure's views
 * and lays out the title, date, distance, dot, business area, address and evaluation lines from
 * top to bottom. Each line's y is the bottom of the line above plus kLineGap. The poster tap and
 * the button reach outside only through the weakly held delegate and the stored block.
 */
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr double kLineGap = 9;

std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  // Any value that is not a string reads as "", so a number or null leaves its label blank.
  return value.is_string() ? value.get<std::string>() : "";
}

// Present, not "" and not null.
bool usable(const base::Value& value) {
  // A numeric 0 still counts as usable; only null and the empty string do not.
  return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

double right(const ui::View& view) {
  return view.frame().origin.x + view.frame().size.width;
}

double bottom(const ui::View& view) {
  return view.frame().origin.y + view.frame().size.height;
}

ui::Color grey() {
  return rgbColor(136, 136, 136);
}

// A grey one-line label in the 12-point system font, added to `content`.
std::shared_ptr<ui::Label> lineLabel(ui::View& content, const ui::Rect& frame,
                                     const std::string& text) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(12));
  label->setTextColor(grey());
  label->setText(text);
  content.addSubview(label);
  return label;
}

}  // namespace

TVLPlayListViewCell::TVLPlayListViewCell()
    : kits::SwipeTableCell(ui::TableViewCellStyle::Default, "TVLPlayListViewCell"),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPlayListViewCell::~TVLPlayListViewCell() = default;

void TVLPlayListViewCell::awakeFromNib() {
  addTitleLable();
  // The separator's constraint is held weakly, and nothing is set when it is gone. One divided by
  // the screen scale gives one device pixel, for example 0.5 points at scale 2.
  if (auto line = singleLineHeight.lock()) line->setConstant(1 / ui::Screen::mainScreen().scale());
  posterImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  posterImageView->setClipsToBounds(true);
  // The cell must already be owned by a shared_ptr, as shared_from_this requires, before it
  // becomes the tap and button target.
  auto self = std::static_pointer_cast<TVLPlayListViewCell>(shared_from_this());
  addTapAction(*posterImageView, &TVLPlayListViewCell::showPicture, self);
  InvitationButton->layer().setBorderWidth(0.65);
  InvitationButton->layer().setBorderColor(rgbColor(251, 94, 94));
  InvitationButton->layer().setCornerRadius(3);
  InvitationButton->addTarget(self, &TVLPlayListViewCell::invitationAction,
                              ui::ControlEventTouchUpInside);
}

void TVLPlayListViewCell::addTitleLable() {
  // Needs the poster's frame set before awakeFromNib. The title spans from 10 past the poster to
  // 10 short of the screen's right edge.
  double posterRight = right(*posterImageView);
  titleLabel = std::make_shared<ui::Label>(
      ui::Rect(posterRight + 10, 16, TVLScreenWidth() - (posterRight + 20), 35));
  titleLabel->setFont(ui::Font::systemFontOfSize(15));
  titleLabel->setTextColor(ui::Color::blackColor());
  titleLabel->setNumberOfLines(0);
  contentView()->addSubview(titleLabel);
}

void TVLPlayListViewCell::setDelegate(
    const std::shared_ptr<TVLPlayListViewCellDelegate>& delegate) {
  playListDelegate_ = delegate;
  // The same delegate is kept weakly here for lookPicture and is also handed to the swipe base
  // class.
  kits::SwipeTableCell::setDelegate(delegate);
}

void TVLPlayListViewCell::invitationAction() {
  if (invitBtnBlock_) invitBtnBlock_();
}

void TVLPlayListViewCell::showPicture(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
  auto imageView = std::dynamic_pointer_cast<ui::ImageView>(recognizer->view());
  // Does nothing when the tapped view is not an image view, has no image yet, or the delegate is
  // gone.
  if (!imageView || !imageView->image()) return;
  auto delegate = playListDelegate_.lock();
  if (!delegate) return;
  delegate->lookPicture(textOf(*data_, "posterImg"), imageView->image());
}

double TVLPlayListViewCell::widthOfString(std::string_view text, double fontSize) {
  ui::Rect rect =
      ui::boundingRectWithSize(text, ui::Size{0, 12}, ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
  // Rounded up to whole points, for example 47.3 becomes 48.
  return std::ceil(rect.size.width);
}

ui::Size TVLPlayListViewCell::heightOfString(std::string_view text, ui::Size size,
                                             double fontSize) {
  return ui::boundingRectWithSize(text, size, ui::StringDrawingUsesLineFragmentOrigin,
                                  {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
      .size;
}

void TVLPlayListViewCell::removeConfiguredViews() {
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           recommendTag, dateLabel, distanceLabel, dot, businessCircleLabel, adressLabel,
           evaluationLabel}) {
    // These are null before the first configure, hence the check.
    if (view) view->removeFromSuperview();
  }
  // Reset so the pointer stays null for a record that is not recommended, instead of holding the
  // removed tag; setData makes each of the other views anew.
  recommendTag.reset();
}

double TVLPlayListViewCell::layOutTitle() {
  std::string name = textOf(*data_, "activityName");
  const base::Value& popular = base::member(*data_, "popular");
  // Only the string "2" marks a recommended activity; a numeric 2 does not.
  if (popular.is_string() && popular.get_ref<const std::string&>() == "2") {
    recommendTag = std::make_shared<ui::Label>(ui::Rect(0, 2, 33, 13));
    recommendTag->setFont(ui::Font::systemFontOfSize(10));
    recommendTag->setTextColor(ui::Color::whiteColor());
    recommendTag->setTextAlignment(ui::TextAlignment::Center);
    recommendTag->setBackgroundColor(rgbColor(251, 94, 94));
    recommendTag->setText("推荐");
    recommendTag->layer().setCornerRadius(2);
    recommendTag->setClipsToBounds(true);
    // The tag sits inside the title label at its top left, over the leading blanks.
    titleLabel->addSubview(recommendTag);
    // Eleven blanks leave room for the tag.
    titleLabel->setText("           " + name);
  } else {
    titleLabel->setText(name);
  }
  // Measured within the label's width and a 50-point height bound, and the label takes the
  // rounded-up height.
  ui::Rect measured = ui::boundingRectWithSize(
      titleLabel->text(), ui::Size{titleLabel->frame().size.width, 50},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, titleLabel->font()}});
  ui::Rect frame = titleLabel->frame();
  frame.size.height = std::ceil(measured.size.height);
  titleLabel->setFrame(frame);
  // For example, a title 36 points high at y 16 returns 16 + 36 + 9 = 61.
  return bottom(*titleLabel) + kLineGap;
}

std::string TVLPlayListViewCell::distanceText() const {
  const base::Value& lat = base::member(*data_, "lat");
  const base::Value& lng = base::member(*data_, "lng");
  // Checked before converting, so a null or "" coordinate shows 未知.
  if (!usable(lat) || !usable(lng)) return "未知";
  return TVLDistanceFromOwnPosition(base::doubleValue(lat), base::doubleValue(lng));
}

void TVLPlayListViewCell::setData(const base::Value& record) {
  *data_ = record;
  // Runs before anything is built so the previous record's views leave the content view. data_ is
  // already set because layOutTitle and distanceText read it.
  removeConfiguredViews();
  ui::View& content = *contentView();
  double width = TVLScreenWidth();
  // With the poster's right edge at 110 the lines start at 120, and a width of width - 130 leaves
  // a 10-point right margin.
  double left = right(*posterImageView) + 10;

  kits::setImageWithURL(posterImageView, textOf(record, "posterImg"),
                        ui::Image::imageNamed("playList_default_poster.png"));

  double y = layOutTitle();

  const base::Value& time = base::member(record, "activityTime");
  // The date label is still created when the time is empty, only hidden, so dateLabel is never
  // null after setData.
  hasTime_ = time.is_string() && !time.get_ref<const std::string&>().empty();
  dateLabel =
      lineLabel(content, ui::Rect(left, y, width - 130, 14), textOf(record, "activityTime"));
  dateLabel->setHidden(!hasTime_);
  // Without a time the distance line takes the date's place.
  if (hasTime_) y = bottom(*dateLabel) + kLineGap;

  // With the title ending at 61, the date sits at 61 and the distance at 61 + 14 + 9 = 84; without
  // a time the distance sits at 61.
  std::string distance = distanceText();
  distanceLabel = lineLabel(content, ui::Rect(left, y, widthOfString(distance, 12), 14), distance);

  // The dot's y is set after creation so it centres on the distance line: half of 14 minus 1.5
  // puts the middle of the 3-point dot at the line's middle.
  dot = std::make_shared<ui::ImageView>(ui::Rect(right(*distanceLabel) + 4, 0, 3, 3));
  ui::Rect dotFrame = dot->frame();
  dotFrame.origin.y =
      distanceLabel->frame().origin.y + distanceLabel->frame().size.height / 2 - 1.5;
  dot->setFrame(dotFrame);
  dot->setImage(ui::Image::imageNamed("playList_dian.png"));
  content.addSubview(dot);

  std::string area = textOf(record, "businessArea");
  // Distance, dot, area and address share one y, each placed from the previous right edge; the
  // address takes what is left of the width less 10.
  businessCircleLabel =
      lineLabel(content, ui::Rect(right(*dot) + 4, y, widthOfString(area, 12), 14), area);
  double addressLeft = right(*businessCircleLabel) + 8;
  adressLabel = lineLabel(content, ui::Rect(addressLeft, y, width - (addressLeft + 10), 14),
                          textOf(record, "businessAreaAddress"));

  // Placed below the distance line rather than at y, so it follows the distance whether or not the
  // date shows.
  evaluationLabel =
      lineLabel(content, ui::Rect(left, bottom(*distanceLabel) + kLineGap, width - 130, 20),
                textOf(record, "evaluation"));
  evaluationLabel->setNumberOfLines(1);

  // The count is kept in the label but never shown.
  participateNumLabel->setText(textOf(record, "launchNum") + "人想去");
  participateNumLabel->setHidden(true);
}
