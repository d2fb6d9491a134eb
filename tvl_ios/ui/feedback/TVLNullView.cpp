/*
 * Builds an empty-state view from the shared state-view label and button. The parts join the view
 * once it has a shared owner, and they get their frames only in setIsShowBtn.
 */
#include "tvl_ios/ui/feedback/TVLNullView.h"

#include "platform/ui/drawing/image.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

TVLNullView::TVLNullView(const ui::Rect& frame, const std::string& imageName,
                         const std::string& title, const std::string& senderTitle)
    : ui::View(frame), imageName_(imageName), titleString_(title), senderTitle_(senderTitle) {
  setBackgroundColor(ui::Color::whiteColor());
  nullImageView_ = std::make_shared<ui::ImageView>(ui::Image::imageNamed(imageName));
  nullImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  messageLabel_ = stateViewLabel(title);
  loginBtn_ = stateViewButton(senderTitle);
  loginBtn_->addAction([this](const std::shared_ptr<ui::Control>&) { loginAction(); },
                       ui::ControlEventTouchUpInside);
}

void TVLNullView::ensureParts() {
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(nullImageView_);
  addSubview(messageLabel_);
  addSubview(loginBtn_);
}

void TVLNullView::didMoveToSuperview() {
  ensureParts();
}

void TVLNullView::setTitleString(const std::string& title) {
  titleString_ = title;
  messageLabel_->setText(title);
}

void TVLNullView::setIsShowBtn(bool show) {
  showBtn_ = show;
  // Adds the parts first, so they are in the view even when it gained its shared owner after
  // moving to a superview.
  ensureParts();
  loginBtn_->setHidden(!show);
  double midX = bounds().width() / 2;
  std::shared_ptr<ui::Image> image = nullImageView_->image();
  ui::Size picture = image ? image->size() : ui::Size();
  // The picture takes its natural size, centred at the screen-scaled top. The 200-wide label sits
  // 13 below it, and the 126-wide button 28 below the label's 15-point line, both centred on midX.
  nullImageView_->setFrame(
      ui::Rect(midX - picture.width / 2, stateViewPictureTop(), picture.width, picture.height));
  double labelTop = nullImageView_->frame().maxY() + 13;
  messageLabel_->setFrame(ui::Rect(midX - 100, labelTop, 200, 15));
  loginBtn_->setFrame(ui::Rect(midX - 63, labelTop + 15 + 28, 126, 40));
}

void TVLNullView::loginAction() {
  if (loginBlock_) loginBlock_();
}
