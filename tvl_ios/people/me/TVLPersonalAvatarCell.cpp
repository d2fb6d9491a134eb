/*
 * Fills the me tab's profile row from a profile record, and builds that row's views in code.
 * TVLPersonalAvatarCellNib creates the avatar, name and occupation views with their default texts,
 * then calls awakeFromNib, which styles the avatar and so needs it to exist already. setDataSource
 * keeps the record for dataSource(), loads the avatar from its URL with a bundled fallback, sets
 * whichever texts the record has, and resizes the occupation line to its measured text height.
 */
#include "tvl_ios/people/me/TVLPersonalAvatarCell.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Reads a member as text: a missing key, null, number or any other non-string gives an empty
// string, which setDataSource treats as absent.
std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

TVLPersonalAvatarCell::TVLPersonalAvatarCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, ""),
      dataSource_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPersonalAvatarCell::~TVLPersonalAvatarCell() = default;

void TVLPersonalAvatarCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setClipsToBounds(true);
  avatarImageView->layer().setCornerRadius(2);
}

void TVLPersonalAvatarCell::setDataSource(const base::Value& record) {
  *dataSource_ = record;
  kits::setImageWithURL(avatarImageView, textOf(record, "userImg"),
                        ui::Image::imageNamed("personal_defaut_avatar.png"));
  const std::string name = textOf(record, "userName");
  if (!name.empty()) nameLabel->setText(name);
  const std::string job = textOf(record, "job");
  const std::string duties = textOf(record, "duties");
  // Job "Designer" and duties "Lead" give "Designer · Lead"; only one of them gives that one
  // alone; neither leaves the line's text as it was.
  if (!job.empty() && !duties.empty()) {
    signatureLabel->setText(base::format("%@ · %@", base::Value(job), base::Value(duties)));
  } else if (!job.empty() || !duties.empty()) {
    signatureLabel->setText(job.empty() ? duties : job);
  }
  ui::TextAttributes attributes{{ui::FontAttributeName, signatureLabel->font()}};
  // Measured at the label's current width with its own font, then rounded up to a whole point
  // (15.2 gives 16) so the last line is not cut off; the label keeps its origin and width and
  // takes only this height.
  signatureHeight_ =
      std::ceil(ui::boundingRectWithSize(signatureLabel->text(),
                                         ui::Size{signatureLabel->bounds().width(), 0},
                                         ui::StringDrawingUsesLineFragmentOrigin, attributes)
                    .height());
  ui::Rect frame = signatureLabel->frame();
  frame.size.height = signatureHeight_;
  signatureLabel->setFrame(frame);
}

std::vector<std::shared_ptr<ui::View>> TVLPersonalAvatarCellNib() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLPersonalAvatarCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLPersonalAvatarCell::kHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  cell->avatarImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 17, 66, 75));
  cell->avatarImageView->setImage(ui::Image::imageNamed("personal_defaut_avatar.png"));
  content->addSubview(cell->avatarImageView);
  cell->nameLabel = std::make_shared<ui::Label>(ui::Rect(96, 30, width - 136, 22));
  cell->nameLabel->setFont(ui::Font::boldSystemFontOfSize(17));
  cell->nameLabel->setTextColor(rgbColor(43, 43, 54));
  cell->nameLabel->setText("我的资料");
  content->addSubview(cell->nameLabel);
  cell->signatureLabel = std::make_shared<ui::Label>(ui::Rect(96, 60, width - 136, 18));
  cell->signatureLabel->setFont(ui::Font::systemFontOfSize(13));
  cell->signatureLabel->setTextColor(rgbColor(136, 136, 136));
  cell->signatureLabel->setNumberOfLines(0);
  cell->signatureLabel->setText("完善资料，让更多人认识你");
  content->addSubview(cell->signatureLabel);
  cell->awakeFromNib();
  return {cell};
}
