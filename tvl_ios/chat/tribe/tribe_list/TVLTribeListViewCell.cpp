/*
 * Builds a tribe row in code. fromNib creates the avatar, the two labels and the bottom line and
 * adds them to the content view. It then runs awakeFromNib, which sets the image mode and the line
 * height, and then layoutSubviews. Layout places a 54-point avatar, vertically centered 15 points
 * from the left. The two labels sit 12 points to its right, one above and one below the middle,
 * and the line runs along the bottom edge.
 */
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"

namespace {

constexpr double kAvatarSide = 54;
constexpr double kTribeListViewCellMargin = 15;

}  // namespace

TVLTribeListViewCell::TVLTribeListViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLTribeListViewCellReuseIdentifer) {}

std::shared_ptr<TVLTribeListViewCell> TVLTribeListViewCell::fromNib(double width) {
  auto cell = std::make_shared<TVLTribeListViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->tribeImageView_ = std::make_shared<ui::ImageView>(ui::Rect());
  cell->tribeImageView_->layer().setCornerRadius(4);
  cell->tribeNameLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->tribeNameLabel_->setFont(ui::Font::systemFontOfSize(16));
  cell->tribeNameLabel_->setTextColor(ui::Color::colorWithRed(0.2, 0.2, 0.2, 1));
  cell->tribeNumLabel_ = std::make_shared<ui::Label>(ui::Rect());
  cell->tribeNumLabel_->setFont(ui::Font::systemFontOfSize(13));
  cell->tribeNumLabel_->setTextColor(ui::Color::grayColor());
  cell->singleLine_ = std::make_shared<ui::View>(ui::Rect());
  cell->singleLine_->setBackgroundColor(ui::Color::colorWithRed(0.88, 0.88, 0.88, 1));
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->tribeImageView_),
        std::static_pointer_cast<ui::View>(cell->tribeNameLabel_),
        std::static_pointer_cast<ui::View>(cell->tribeNumLabel_), cell->singleLine_}) {
    cell->contentView()->addSubview(part);
  }
  // Must run after the parts exist, because awakeFromNib uses tribeImageView_.
  cell->awakeFromNib();
  cell->layoutSubviews();
  return cell;
}

void TVLTribeListViewCell::awakeFromNib() {
  tribeImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  tribeImageView_->setClipsToBounds(true);
  // One device pixel: on a screen with scale 2, the line is 0.5 points high.
  singleLineHeight_ = 1 / ui::Screen::mainScreen().scale();
}

void TVLTribeListViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A cell made by the bare constructor has no parts yet, so there is nothing to lay out.
  if (!tribeImageView_) return;
  double width = bounds().width(), height = bounds().height();
  // Text starts at 15 + 54 + 12 = 81. In an 80-by-375 row, the avatar's top is at 13, the name
  // fills 18 to 40, the count starts at 44, and both labels are 375 − 81 − 15 = 279 wide.
  double textLeft = kTribeListViewCellMargin + kAvatarSide + 12;
  tribeImageView_->setFrame(
      ui::Rect(kTribeListViewCellMargin, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  tribeNameLabel_->setFrame(
      ui::Rect(textLeft, height / 2 - 22, width - textLeft - kTribeListViewCellMargin, 22));
  tribeNumLabel_->setFrame(
      ui::Rect(textLeft, height / 2 + 4, width - textLeft - kTribeListViewCellMargin, 18));
  // The line starts at the margin and reaches the right edge: 15 + 360 = 375.
  singleLine_->setFrame(ui::Rect(kTribeListViewCellMargin, height - singleLineHeight_,
                                 width - kTribeListViewCellMargin, singleLineHeight_));
}
