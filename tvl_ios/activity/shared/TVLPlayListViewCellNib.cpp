#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// The row at the screen's width, 162 points: the poster at the left (its right edge at 110,
// within the 120 the lines beside it allow), the launch button at the bottom right with the
// hidden participant count before it, and the one-pixel separator at the foot.
std::shared_ptr<TVLPlayListViewCell> activityRow() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  double height = TVLPlayListViewCell::kRowHeight;
  auto cell = std::make_shared<TVLPlayListViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  // The content view takes the row's size before the parts go in, so their autoresizing
  // starts from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  ui::Color red = rgbColor(251, 94, 94);

  cell->posterImageView = std::make_shared<ui::ImageView>(ui::Rect(10, 15, 100, 132));
  cell->InvitationButton = std::make_shared<ui::Button>(ui::Rect(width - 80, 124, 70, 26));
  cell->InvitationButton->setTitle("发起邀约", ui::ControlStateNormal);
  cell->InvitationButton->setTitleColor(red, ui::ControlStateNormal);
  cell->InvitationButton->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  cell->InvitationButton->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  cell->participateNumLabel = std::make_shared<ui::Label>(ui::Rect(width - 170, 130, 80, 14));
  cell->participateNumLabel->setFont(ui::Font::systemFontOfSize(12));
  cell->participateNumLabel->setTextColor(rgbColor(136, 136, 136));
  cell->participateNumLabel->setTextAlignment(ui::TextAlignment::Right);
  auto line = std::make_shared<ui::View>(ui::Rect(0, height - 1, width, 1));
  line->setBackgroundColor(rgbColor(224, 224, 224));
  line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->posterImageView, cell->participateNumLabel, cell->InvitationButton, line}) {
    content->addSubview(view);
  }
  auto lineHeight = ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Height, 1);
  cell->addConstraint(lineHeight);
  cell->singleLineHeight = lineHeight;
  cell->awakeFromNib();
  return cell;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> TVLPlayListViewCellNib() {
  return {activityRow()};
}

std::shared_ptr<TVLPlayListViewCell> TVLPlayListViewCellFromNib() {
  return std::static_pointer_cast<TVLPlayListViewCell>(TVLPlayListViewCellNib().back());
}
