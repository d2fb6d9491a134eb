/*
 * Builds in code the one top-level object of the "TVLParticipateViewCell" interface file: a
 * TVLParticipateViewCell at the main screen's width and the fixed row height. Every outlet is
 * created, added to the content view and given its constraints before awakeFromNib runs.
 * TVLParticipateViewCellFromNib returns that object as the cell type.
 */
#include "tvl_ios/invitation/joined/TVLParticipateViewCellNib.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

std::shared_ptr<ui::Label> participateViewCellNibLabel(const ui::Rect& frame, double size,
                                                       const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

// The row at the screen's width: the poster at the left, beside it the activity with the badge
// at the right, then the launcher, the sign-ups and the time; a separator at the bottom of the
// fixed part and the evaluation area under it.
std::shared_ptr<TVLParticipateViewCell> joinedRow() {
  // Takes the main screen's bounds, so the layout follows the device width rather than any table's
  // width.
  double width = ui::Screen::mainScreen().bounds().size.width;
  double fixed = TVLParticipateViewCell::kFixedHeight;
  auto cell = std::make_shared<TVLParticipateViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, fixed));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  ui::Color grey = rgbColor(102, 102, 102);

  cell->posterImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 110, 110));
  // Leaves 55 points at the right for the badge: on a 375-point screen the activity spans 137 to
  // 320 and the badge 328 to 360.
  cell->activityNameLabel = participateViewCellNibLabel(ui::Rect(137, 17, width - 137 - 55, 18), 15,
                                                        rgbColor(43, 43, 54));
  cell->partType =
      participateViewCellNibLabel(ui::Rect(width - 47, 19, 32, 14), 10, ui::Color::whiteColor());
  cell->partType->setText("多人");
  cell->partType->setTextAlignment(ui::TextAlignment::Center);
  cell->partType->setBackgroundColor(rgbColor(251, 94, 94));
  cell->launcherLabel = participateViewCellNibLabel(ui::Rect(137, 50, width - 152, 18), 13, grey);
  cell->applyLabel = participateViewCellNibLabel(ui::Rect(137, 76, width - 152, 18), 13, grey);
  cell->timeLabel = participateViewCellNibLabel(ui::Rect(137, 102, width - 152, 18), 13, grey);
  // Built 1 high at 139.5; awakeFromNib later sets its height constraint to 0.5.
  cell->line = std::make_shared<ui::View>(ui::Rect(0, fixed - 0.5, width, 1));
  cell->line->setBackgroundColor(rgbColor(236, 236, 236));
  // Starts at the fixed height with no height; clipping hides any rebuilt evaluation view that
  // reaches past the height evalHeight gives.
  cell->evaluateView = std::make_shared<ui::View>(ui::Rect(0, fixed, width, 0));
  cell->evaluateView->setClipsToBounds(true);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->posterImageView, cell->activityNameLabel, cell->partType, cell->launcherLabel,
           cell->applyLabel, cell->timeLabel, cell->line, cell->evaluateView}) {
    content->addSubview(view);
  }
  cell->lineHeight =
      ui::LayoutConstraint::constraintWithItem(cell->line, ui::LayoutAttribute::Height, 1);
  cell->line->addConstraint(cell->lineHeight);
  // Starts at 0, the value setData keeps for entries without an evaluation.
  cell->evalHeight =
      ui::LayoutConstraint::constraintWithItem(cell->evaluateView, ui::LayoutAttribute::Height, 0);
  cell->evaluateView->addConstraint(cell->evalHeight);
  // Must come last, because awakeFromNib dereferences posterImageView, lineHeight and partType.
  cell->awakeFromNib();
  return cell;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> TVLParticipateViewCellNib() {
  return {joinedRow()};
}

std::shared_ptr<TVLParticipateViewCell> TVLParticipateViewCellFromNib() {
  // The vector holds one object, the row joinedRow makes, so the static cast to
  // TVLParticipateViewCell matches it.
  return std::static_pointer_cast<TVLParticipateViewCell>(TVLParticipateViewCellNib().back());
}
