/*
 * Builds the screen's own bar. The constructor only configures the title label; buttons and custom
 * title views are added as subviews later. The label itself is inserted by ensureParts once the
 * bar is held by a shared_ptr, at index 0, so it stays under everything added afterwards.
 * makeButton and the view form of setNavTitle call ensureParts before adding their own subview.
 */
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"

#include <algorithm>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Side of both square bar buttons; at y 20 they fill the 44 points of the 64-point bar below the
// status bar.
constexpr double kButtonSide = 44;
constexpr double kTitleCentreY = 42;

const ui::Color& barGrey() {
  static const ui::Color grey(40 / 255.0, 40 / 255.0, 40 / 255.0);
  return grey;
}

}  // namespace

TVLBaseNavigationBarView::TVLBaseNavigationBarView(const std::string& title)
    : ui::View(ui::Rect(0, 0, TVLScreenWidth(), kHeight)) {
  setOpaque(true);
  setBackgroundColor(barGrey());
  double w = TVLScreenWidth();
  // Screen width minus 160 leaves 80 points on each side once centred; on a 375-point screen the
  // label spans x 80 to 295, clear of both 44-point buttons.
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect(0, 0, w - 160, 30));
  titleLabel_->setCenter(ui::Point{w / 2, kTitleCentreY});
  titleLabel_->setBackgroundColor(ui::Color::clearColor());
  titleLabel_->setTextColor(ui::Color::whiteColor());
  titleLabel_->setFont(ui::Font::systemFontOfSize(16));
  titleLabel_->setTextAlignment(ui::TextAlignment::Center);
  titleLabel_->setText(title);
}

void TVLBaseNavigationBarView::ensureParts() {
  // A null sharedView() means the bar is not yet owned, so nothing is inserted; a later call
  // retries, and partsAdded_ keeps it to one insertion.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  insertSubview(titleLabel_, 0);
}

void TVLBaseNavigationBarView::didMoveToSuperview() {
  ensureParts();
}

std::shared_ptr<ui::Button> TVLBaseNavigationBarView::makeButton(const ui::Rect& frame,
                                                                 const std::string& title,
                                                                 long tag) {
  auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::Custom);
  button->setBackgroundColor(ui::Color::clearColor());
  button->setTitle(title, ui::ControlStateNormal);
  button->setTitle(title, ui::ControlStateHighlighted);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
  button->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  button->setExclusiveTouch(true);
  button->setTag(tag);
  // Runs before addSubview so the title label is already at index 0, under this button.
  ensureParts();
  addSubview(button);
  return button;
}

void TVLBaseNavigationBarView::createLeftButtonWithTitle(const std::string& title) {
  leftButton_ = makeButton(ui::Rect(0, 20, kButtonSide, kButtonSide), title, kLeftButtonTag);
  std::shared_ptr<ui::Image> arrow = ui::Image::imageNamed("nav_backIcon.png");
  leftButton_->setImage(arrow, ui::ControlStateNormal);
  leftButton_->setImage(arrow, ui::ControlStateHighlighted);
}

void TVLBaseNavigationBarView::createRightButtonWithTitle(const std::string& title) {
  // The button's right edge meets the screen's: on a 375-point screen it spans x 331 to 375.
  rightButton_ = makeButton(ui::Rect(TVLScreenWidth() - kButtonSide, 20, kButtonSide, kButtonSide),
                            title, kRightButtonTag);
}

void TVLBaseNavigationBarView::setNavTitle(const std::string& title) {
  titleLabel_->setText(title);
}

void TVLBaseNavigationBarView::setNavTitle(const std::shared_ptr<ui::View>& titleView) {
  if (!titleView) return;
  for (const std::shared_ptr<ui::View>& sub : subviews()) {
    // Only the first earlier title view is removed, and not the same view set again, so re-setting
    // one view keeps it.
    if (sub->tag() == kTitleViewTag && sub != titleView) {
      sub->removeFromSuperview();
      break;
    }
  }
  titleView->setTag(kTitleViewTag);
  double w = TVLScreenWidth();
  ui::Rect frame = titleView->frame();
  // The width is capped at two button sides less than the screen: a 400-wide view on a 375 screen
  // becomes 287, while narrower views keep theirs.
  titleView->setFrame(
      ui::Rect(frame.minX(), frame.minY(), std::min(frame.width(), w - 88), frame.height()));
  titleView->setCenter(ui::Point{w / 2, kTitleCentreY});
  ensureParts();
  addSubview(titleView);
}

void TVLBaseNavigationBarView::hiddenRightButton(bool hidden) {
  // Does nothing before createRightButtonWithTitle.
  if (rightButton_) rightButton_->setHidden(hidden);
}
