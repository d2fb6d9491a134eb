#include "tvl_ios/invitation/joined/TVLSendInvViewCellNib.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

std::shared_ptr<ui::Label> sendInvViewCellNibLabel(const ui::Rect& frame, double size,
                                                   const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

// The row at the screen's width, 120 points: the poster at the left; beside it the activity,
// the launcher, the day and time, then who pays and the type badge. The credit badge comes
// from awakeFromNib.
std::shared_ptr<TVLSendInvViewCell> launchedRow() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLSendInvViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLSendInvViewCell::kRowHeight));
  // The content view takes the row's size before the parts go in, so their autoresizing
  // starts from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  ui::Color dark = rgbColor(43, 43, 54);

  cell->posterImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 90, 90));
  cell->activtityNameLabel =
      sendInvViewCellNibLabel(ui::Rect(117, 15, width - 117 - 85, 18), 15, dark);
  cell->nameLabel =
      sendInvViewCellNibLabel(ui::Rect(117, 42, width - 132, 16), 13, rgbColor(102, 102, 102));
  cell->dayLabel = sendInvViewCellNibLabel(ui::Rect(117, 64, 0, 16), 13, dark);
  cell->timeLabel = sendInvViewCellNibLabel(ui::Rect(117, 64, 0, 16), 13, dark);
  cell->partTypeLabel =
      sendInvViewCellNibLabel(ui::Rect(117, 88, 0, 16), 13, rgbColor(251, 94, 94));
  cell->multiplayerLabel =
      sendInvViewCellNibLabel(ui::Rect(117, 89, 32, 14), 10, ui::Color::whiteColor());
  cell->multiplayerLabel->setTextAlignment(ui::TextAlignment::Center);
  cell->multiplayerLabel->setBackgroundColor(rgbColor(251, 94, 94));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->posterImageView, cell->activtityNameLabel, cell->nameLabel, cell->dayLabel,
           cell->timeLabel, cell->partTypeLabel, cell->multiplayerLabel}) {
    content->addSubview(view);
  }
  auto width_of = [&](const std::shared_ptr<ui::View>& item) {
    auto c = ui::LayoutConstraint::constraintWithItem(item, ui::LayoutAttribute::Width, 0);
    cell->addConstraint(c);
    return c;
  };
  cell->dayWidth = width_of(cell->dayLabel);
  cell->timeWidth = width_of(cell->timeLabel);
  cell->payTypeWidth = width_of(cell->partTypeLabel);
  cell->awakeFromNib();
  return cell;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> TVLSendInvViewCellNib() {
  return {launchedRow()};
}

std::shared_ptr<TVLSendInvViewCell> TVLSendInvViewCellFromNib() {
  return std::static_pointer_cast<TVLSendInvViewCell>(TVLSendInvViewCellNib().at(0));
}
