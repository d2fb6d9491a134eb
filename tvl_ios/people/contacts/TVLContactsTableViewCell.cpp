/*
 * Builds and fills one swipeable contact row. The constructor lays out every subview once, at
 * fixed points derived from the screen width. setData copies the record, narrows the name label to
 * its text and moves the badge after it, so the badge's place always follows the current name.
 * layoutSubviews keeps the bottom line at the content's bottom. widthOfString and distanceText are
 * static, so they need no cell.
 */
#include "tvl_ios/people/contacts/TVLContactsTableViewCell.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIView+Geometry.h"

namespace {

constexpr double kNameFontSize = 15;

// Present, and neither "" nor null.
bool present(const base::Value& contact, const char* key) {
  // Only null and the empty string count as absent; a number, 0 included, counts as present.
  const base::Value& value = base::member(contact, key);
  return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, const ui::Color& color) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setFont(ui::Font::systemFontOfSize(fontSize));
  made->setTextColor(color);
  return made;
}

}  // namespace

TVLContactsTableViewCell::TVLContactsTableViewCell(ui::TableViewCellStyle style,
                                                   std::string reuseIdentifier)
    : kits::SwipeTableCell(style, std::move(reuseIdentifier)),
      data_(std::make_unique<base::Value>()) {
  configSubViews();
}

TVLContactsTableViewCell::~TVLContactsTableViewCell() = default;

void TVLContactsTableViewCell::configSubViews() {
  double screenWidth = ui::Screen::mainScreen().bounds().size.width;
  // The cell is given the screen width and the row height before any subview is built, because
  // every frame below is computed from those values rather than from a table-given size.
  setFrame(ui::Rect(0, 0, screenWidth, kRowHeight));
  const auto& content = contentView();

  // The avatar is 63 high at y 8.5, so 8.5 + 63 + 8.5 = 80 fills kRowHeight and centres it
  // vertically.
  avatarImageView_ = std::make_shared<ui::ImageView>(ui::Rect(15, 8.5, 55, 63));
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  content->addSubview(avatarImageView_);
  // The mask takes the avatar's frame and is added after it, so it lies exactly over the avatar
  // and draws on top.
  maskImageView_ = std::make_shared<ui::ImageView>(avatarImageView_->frame());
  maskImageView_->setContentMode(ui::ContentMode::ScaleToFill);
  maskImageView_->setImage(ui::Image::imageNamed("MaskCopy 1"));
  content->addSubview(maskImageView_);

  double avatarRight = right(*avatarImageView_);
  // The name starts 15 after the avatar's right edge (15 + 55 = 70, so x 85); its first width is
  // only a placeholder, since setData sets the text width.
  nameLabel_ = label(ui::Rect(avatarRight + 15, 15, screenWidth - 80 - avatarRight, 18),
                     kNameFontSize, ui::Color::blackColor());
  content->addSubview(nameLabel_);

  sexAgeBtn_ = std::make_shared<TVLSexButton>(ui::Point{right(*nameLabel_) + 10, 19});
  setCenterY(*sexAgeBtn_, centerY(*nameLabel_));
  content->addSubview(sexAgeBtn_);

  // The distance label is 70 wide at screenWidth - 83, so its right-aligned text ends 13 points
  // from the screen edge.
  distanceLabel_ = label(ui::Rect(screenWidth - 83, 15, 70, 14), 12, rgbColor(174, 174, 174));
  distanceLabel_->setTextAlignment(ui::TextAlignment::Right);
  setCenterY(*distanceLabel_, centerY(*nameLabel_));
  content->addSubview(distanceLabel_);

  // The job line sits 6 below the name label: the name's bottom is 15 + 18 = 33, so y is 39.
  socialInfoLabel_ = label(ui::Rect(avatarRight + 15, bottom(*nameLabel_) + 6, 200, 15), 14,
                           rgbColor(136, 136, 136));
  content->addSubview(socialInfoLabel_);

  double pixel = TVLOnePixel();
  // The line is one device pixel high, inset 15 on the left, and starts at the row's bottom.
  singleLineView_ =
      std::make_shared<ui::View>(ui::Rect(15, kRowHeight - pixel, screenWidth - 15, pixel));
  singleLineView_->setBackgroundColor(rgbColor(225, 225, 225));
  content->addSubview(singleLineView_);
}

double TVLContactsTableViewCell::widthOfString(std::string_view text, double fontSize) {
  // The width bound of 1e9 lets the text measure as one unbroken line; only the height is limited.
  ui::Rect rect = ui::boundingRectWithSize(
      text, ui::Size{1e9, 18},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
  // Rounding up keeps the label from being narrower than its text, e.g. 62.3 becomes 63.
  return std::ceil(rect.size.width);
}

std::string TVLContactsTableViewCell::distanceText(const base::Value& contact) {
  if (base::stringValue(contact, "imID") == kReservedAccountID) return "未知";
  // Both coordinates must be present; a 0 is present, so a record at 0,0 still gets a distance.
  if (!present(contact, "lat") || !present(contact, "lng")) return "未知";
  return TVLDistanceFromOwnPosition(base::doubleValue(contact, "lat"),
                                    base::doubleValue(contact, "lng"));
}

void TVLContactsTableViewCell::setData(const base::Value& data) {
  *data_ = data;
  TVLShowPersonAvatar(avatarImageView_, data, "linkmanImg");

  std::string name = TVLPersonRowText(data, "linkmanName");
  // The width is set before the text, from the measured text width, so the label is exactly as
  // wide as the name.
  setWidth(*nameLabel_, widthOfString(name, kNameFontSize));
  nameLabel_->setText(name);
  // The badge is moved on every fill because its left edge depends on the new name's width.
  setLeft(*sexAgeBtn_, right(*nameLabel_) + 10);
  sexAgeBtn_->setAge(base::format("%@", base::member(data, "linkmanAge")),
                     base::format("%@", base::member(data, "linkSex")));

  socialInfoLabel_->setText(TVLPersonJobLine(data));
  distanceLabel_->setText(distanceText(data));
}

void TVLContactsTableViewCell::layoutSubviews() {
  // The base layout runs first, then the line is pinned to the content view's bottom, whatever
  // height the row ends up with.
  kits::SwipeTableCell::layoutSubviews();
  setBottom(*singleLineView_, height(*contentView()));
}
