/*
 * Builds the activity summary cell in code and fills it from a record. fromNib makes a screen-wide
 * cell kHeight tall, with the poster on the left and four labels stacked to its right. setData
 * copies the record so that data() can return it, then sets the poster and the label texts. The
 * labels are read through text() and the price is passed as it is.
 */
#include "tvl_ios/invitation/publish/TVLAcivityDetailCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Makes a label with the system font at `size` and the given text colour; the caller adds it to
// the view.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

// A text field of the record; empty for anything but a string.
std::string text(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

TVLAcivityDetailCell::TVLAcivityDetailCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      data_(std::make_unique<base::Value>()) {}

TVLAcivityDetailCell::~TVLAcivityDetailCell() = default;

std::shared_ptr<TVLAcivityDetailCell> TVLAcivityDetailCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLAcivityDetailCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->posterImageView_ = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 120, 80));
  cell->posterImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  cell->posterImageView_->setClipsToBounds(true);
  // The labels start at x 145, which is the 15 margin plus the 120-wide poster plus a 10 gap, and
  // leave a 15 right margin. On a 375-wide screen each label is 215 wide.
  double left = 145;
  cell->titleLabel_ = label(ui::Rect(left, 15, width - left - 15, 20), 15, rgbColor(43, 43, 54));
  cell->timeLabel_ = label(ui::Rect(left, 40, width - left - 15, 17), 12, rgbColor(102, 102, 102));
  cell->adressLabel_ =
      label(ui::Rect(left, 59, width - left - 15, 17), 12, rgbColor(102, 102, 102));
  cell->priceLabel_ = label(ui::Rect(left, 78, width - left - 15, 17), 12, rgbColor(251, 94, 94));
  // All five views go into contentView, not the cell itself.
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->posterImageView_, cell->titleLabel_, cell->timeLabel_, cell->adressLabel_,
           cell->priceLabel_}) {
    cell->contentView()->addSubview(view);
  }
  return cell;
}

void TVLAcivityDetailCell::setData(const base::Value& data) {
  *data_ = data;
  auto placeholder = ui::Image::imageNamed("playLaunch_default_poster.png");
  std::string poster = text(data, "posterImg");
  // With no poster address, any pending image load on this view is cancelled first, so a reused
  // cell cannot later receive the previous record's poster.
  if (poster.empty()) {
    kits::cancelCurrentImageLoad(*posterImageView_);
    posterImageView_->setImage(placeholder);
  } else {
    kits::setImageWithURL(posterImageView_, poster, placeholder);
  }
  titleLabel_->setText(text(data, "activityName"));
  timeLabel_->setText(base::format("时间：%@", text(data, "activityTime")));
  adressLabel_->setText(base::format("地址：%@", text(data, "activityAddress")));
  // Price is not read through text(), so a number is formatted too, not shown as empty.
  priceLabel_->setText(base::format("价格：%@", base::member(data, "price")));
}
