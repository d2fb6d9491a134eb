/*
 * Fills a launch row from one entry and measures it. awakeFromNib styles the avatar, wires its
 * tap, and makes the credit label and Tamblet icon at the top right. setData then loads the
 * avatar, sizes the invitation text and the name through their constraints, and writes the job
 * line. It also right-aligns the credit text with the icon just left of it.
 * heightForRowWithContent measures "content" as setData does, at 14 points within width − 90, so
 * the row and the text agree. awakeFromNib must run before setData, which uses the credit label
 * and icon it makes.
 */
#include "tvl_ios/activity/detail/TVLPlayDetailViewCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

constexpr double kPlayDetailViewCellUnbounded = std::numeric_limits<double>::max();
constexpr double kCreditTop = 13;
constexpr double kCreditHeight = 13;
constexpr double kIconGap = 6;

// Present, not "" and not null.
bool usable(const base::Value& value) {
  // Null and the empty text count as absent; any number, even 0, counts as present.
  return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

std::string jobLine(const base::Value& entry) {
  const base::Value& job = base::member(entry, "job");
  const base::Value& duties = base::member(entry, "duties");
  // Both present are joined with a middle dot: job "Designer" and duties "Lead" give "Designer ·
  // Lead"; with neither the line is empty.
  if (usable(job) && usable(duties)) return base::format("%@ · %@", job, duties);
  if (usable(job)) return base::format("%@", job);
  if (usable(duties)) return base::format("%@", duties);
  return "";
}

}  // namespace

std::string TVLLaunchCreditText(const base::Value& entry) {
  const base::Value& credit = base::member(entry, "payCredit");
  // Formatting first lets a number and a text be read alike, so 0 and "0" both give "0"; anything
  // reading below 1 shows as "0".
  if (base::intValue(base::format("%@", credit)) < 1) return "0";
  return TVLDetailText(entry, "payCredit");
}

TVLPlayDetailViewCell::TVLPlayDetailViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLLaunchListCellReuseIdentifier),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPlayDetailViewCell::~TVLPlayDetailViewCell() = default;

void TVLPlayDetailViewCell::awakeFromNib() {
  // A one-pixel bottom line whatever the screen's scale.
  if (auto line = singleLineHeight.lock()) line->setConstant(TVLDetailPixel());
  TVLStyleDetailAvatar(*posterImageView);
  auto self = std::static_pointer_cast<TVLPlayDetailViewCell>(shared_from_this());
  addTapAction(*posterImageView, &TVLPlayDetailViewCell::showPersonal, self);

  double width = TVLScreenWidth();
  creditNumberLable =
      std::make_shared<ui::Label>(ui::Rect(width - 46, kCreditTop, 46, kCreditHeight));
  creditNumberLable->setFont(ui::Font::systemFontOfSize(11));
  creditNumberLable->setTextColor(rgbColor(136, 136, 136));
  // The icon starts just left of the label's first place, 16 by 13.5 at y 12.
  tambletImage = std::make_shared<ui::ImageView>(ui::Rect(width - 46 - 16, 12, 16, 13.5));
  tambletImage->setImage(ui::Image::imageNamed("Tamblet_cell"));
  contentView()->addSubview(creditNumberLable);
  contentView()->addSubview(tambletImage);
}

void TVLPlayDetailViewCell::showPersonal() {
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

ui::Size TVLPlayDetailViewCell::widthOfString(std::string_view text, ui::Size size,
                                              double fontSize) {
  return ui::boundingRectWithSize(
             text, size, ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
             {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
      .size;
}

double TVLPlayDetailViewCell::heightForRowWithContent(std::string_view content) {
  double text = std::ceil(
      widthOfString(content, ui::Size{TVLScreenWidth() - 90, kPlayDetailViewCellUnbounded}, 14)
          .height);
  // 58 is where the text starts and 18 the space under it. Example: text 34 high gives max(17, 34)
  // + 76 = 110; empty text gives 17 + 76 = 93, the nib's least height.
  return std::max(17.0, text) + 58 + 18;
}

void TVLPlayDetailViewCell::setData(const base::Value& entry) {
  *data_ = entry;
  double width = TVLScreenWidth();
  kits::setImageWithURL(posterImageView, TVLDetailText(entry, "launchImg"),
                        ui::Image::imageNamed("playDetail_default_avatar.png"));

  std::string content = TVLDetailText(entry, "content");
  titleLabel->setNumberOfLines(0);
  titleLabel->setText(content);
  if (auto height = contentHeightConstraint.lock()) {
    // Same measurement as heightForRowWithContent, without its 17-point floor.
    height->setConstant(std::ceil(
        widthOfString(content, ui::Size{width - 90, kPlayDetailViewCellUnbounded}, 14).height));
  }

  std::string name = TVLDetailText(entry, "launchName");
  nameLabel->setText(name);
  if (auto nameConstraint = nameWidth.lock()) {
    nameConstraint->setConstant(
        std::ceil(widthOfString(name, ui::Size{kPlayDetailViewCellUnbounded, 15}, 15).width));
  }

  sexButton->setAge(base::format("%@", base::member(entry, "launchAge")),
                    base::format("%@", base::member(entry, "sex")));
  // The badge is filled, then hidden on every call.
  sexButton->setHidden(true);
  constellationLabel->setText(TVLDetailText(entry, "constellation"));
  constellationLabel->setHidden(true);

  // The job line goes into distanceLabel.
  distanceLabel->setText(jobLine(entry));

  std::string credit = TVLLaunchCreditText(entry);
  creditNumberLable->setText(credit);
  // Measured in the label's own 11-point font on one 13-high line, so the frame fits the text
  // exactly.
  double creditWidth =
      ui::boundingRectWithSize(credit, ui::Size{kPlayDetailViewCellUnbounded, kCreditHeight},
                               ui::StringDrawingUsesLineFragmentOrigin,
                               {{ui::FontAttributeName, creditNumberLable->font()}})
          .size.width;
  // Right-aligned 10 points from the edge: a credit 18 wide on a 375-wide screen starts at 375 −
  // 18 − 10 = 347.
  double creditX = width - creditWidth - 10;
  creditNumberLable->setFrame(ui::Rect(creditX, kCreditTop, creditWidth, kCreditHeight));
  ui::Rect icon = tambletImage->frame();
  // The icon keeps its size and moves 6 points left of the credit: 347 − 6 − 16 = 325.
  icon.origin.x = creditX - kIconGap - icon.size.width;
  tambletImage->setFrame(icon);
}
