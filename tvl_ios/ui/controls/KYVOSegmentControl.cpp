/*
 * Builds equal-width title buttons over a 2-point underline and keeps the underline, current index
 * and current button in step. create puts the control in a shared pointer before build runs,
 * because build and setSelectedIndex ask sharedView() for the control to hand to button targets
 * and the delegate. Taps turn a button's x into an index. Drags move the underline by each touch
 * step, and ending or cancelling the touch selects the slot under the underline's centre. Both
 * paths go through setSelectedIndex, which checks the range, tells the delegate and slides the
 * underline.
 */
#include "tvl_ios/ui/controls/KYVOSegmentControl.h"

#include <cmath>

#include "platform/ui/gestures/touch.h"
#include "platform/ui/text/font.h"

std::shared_ptr<KYVOSegmentControl> KYVOSegmentControl::create(const ui::Rect& frame,
                                                               std::vector<std::string> titles) {
  // The constructor is private, so the control is built here and build runs only after the shared
  // pointer owns it.
  std::shared_ptr<KYVOSegmentControl> control(new KYVOSegmentControl(frame));
  control->build(std::move(titles));
  return control;
}

void KYVOSegmentControl::build(std::vector<std::string> titles) {
  titles_ = std::move(titles);
  buttonCount_ = static_cast<long>(titles_.size());
  double width = frame().width();
  double height = frame().height();
  // With no titles the width falls back to the whole frame, so later divisions by buttonWidth_
  // stay defined. For example, a 300-wide frame with 3 titles gives 100 per button.
  buttonWidth_ = buttonCount_ > 0 ? width / static_cast<double>(buttonCount_) : width;
  // The underline starts centred under slot 0: with width 100 its x is 50 − 17 = 33, and it sits 3
  // points above the bottom.
  indicatorView_ = std::make_shared<ui::View>(
      ui::Rect(buttonWidth_ * 0.5 - kIndicatorWidth / 2, height - 3, kIndicatorWidth, 2));
  indicatorView_->setBackgroundColor(indicatorViewColor_);
  addSubview(indicatorView_);
  auto self = std::static_pointer_cast<KYVOSegmentControl>(sharedView());
  for (long i = 0; i < buttonCount_; ++i) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::System);
    button->setFrame(ui::Rect(static_cast<double>(i) * buttonWidth_, 0, buttonWidth_, height));
    button->setTitle(titles_[static_cast<size_t>(i)], ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    button->addTarget(self, &KYVOSegmentControl::buttonTapped, ui::ControlEventTouchUpInside);
    buttons_.push_back(button);
    addSubview(button);
  }
}

// The index comes from the tapped button's x, not from its place in buttons_. For example, x 200
// with width 100 gives ceil(2 − 1e-9) = 2.
void KYVOSegmentControl::buttonTapped(const std::shared_ptr<ui::Button>& button) {
  if (!button || buttonWidth_ <= 0) return;
  // The tolerance keeps i × width / width from rounding up to i + 1.
  setSelectedIndex(static_cast<long>(std::ceil(button->frame().minX() / buttonWidth_ - 1e-9)));
}

void KYVOSegmentControl::setSelectedIndex(long index) {
  // An out-of-range index changes nothing and reaches no delegate; with no titles, every index is
  // out of range.
  if (index < 0 || index >= buttonCount_) return;
  currentIndex_ = index;
  auto self = std::static_pointer_cast<KYVOSegmentControl>(sharedView());
  // The delegate hears the index before the underline moves.
  if (auto d = delegate()) d->didSelectedIndex(self, index);
  selecting_ = true;
  currentButton_ = buttons_[static_cast<size_t>(index)];
  ui::Rect target = indicatorView_->frame();
  // This centres the underline under the slot: index 2 with width 100 gives 200 + 50 − 17 = 233.
  target.origin.x =
      static_cast<double>(index) * buttonWidth_ + buttonWidth_ / 2 - kIndicatorWidth / 2;
  // The completion holds the control weakly, so it does not keep the control alive. selecting_
  // stays true until the slide ends.
  std::weak_ptr<KYVOSegmentControl> weak = self;
  ui::View::animateWithDuration(
      kAnimationDuration, [this, target] { indicatorView_->setFrame(target); },
      [weak](bool) {
        if (auto control = weak.lock()) control->selecting_ = false;
      });
}

void KYVOSegmentControl::setIndicatorViewColor(const std::optional<ui::Color>& color) {
  if (!color) return;
  indicatorViewColor_ = *color;
  indicatorView_->setBackgroundColor(*color);
  for (const auto& button : buttons_) {
    // The current button is skipped, so its title keeps the colour that setBackgroundColor gave
    // it.
    if (button == currentButton_) continue;
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
  }
}

void KYVOSegmentControl::setBackgroundColor(const ui::Color& color) {
  ui::View::setBackgroundColor(color);
  if (currentButton_) currentButton_->setTitleColor(color, ui::ControlStateNormal);
}

std::shared_ptr<ui::View> KYVOSegmentControl::hitTest(ui::Point point, const ui::Event* event) {
  // The underline is claimed only while the control is visible and takes interaction; every other
  // point goes through the normal hit test.
  if (indicatorView_ && !isHidden() && isUserInteractionEnabled() &&
      indicatorView_->frame().contains(point)) {
    return sharedView();
  }
  return ui::View::hitTest(point, event);
}

void KYVOSegmentControl::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
  if (touches.empty()) return;
  const auto& touch = touches.front();
  // Only the first touch drives the drag, using its step since the last move.
  double dx = touch->locationInView(this).x - touch->previousLocationInView(this).x;
  ui::Rect frame = indicatorView_->frame();
  if (auto d = delegate()) {
    // The reported fraction uses the underline's x before this step. For example, x 133 in a
    // 300-wide strip gives about 0.44.
    double total = static_cast<double>(buttonCount_) * buttonWidth_;
    d->didScrolledPersent(std::static_pointer_cast<KYVOSegmentControl>(sharedView()),
                          total > 0 ? static_cast<float>(frame.minX() / total) : 0.f);
  }
  double x = frame.minX() + dx;
  // A step that would carry x out of range is dropped whole rather than clamped. With 3 buttons of
  // width 100, x must stay within 0.5 to 200.5.
  if (x - 0.5 >= 0 && x - 0.5 <= static_cast<double>(buttonCount_ - 1) * buttonWidth_) {
    frame.origin.x = x;
    indicatorView_->setFrame(frame);
  }
}

void KYVOSegmentControl::touchesEnded(const ui::TouchSet&, const ui::Event*) {
  // Ending and cancelling both settle the underline on a slot.
  selectUnderCentre();
}

void KYVOSegmentControl::touchesCancelled(const ui::TouchSet&, const ui::Event*) {
  selectUnderCentre();
}

void KYVOSegmentControl::selectUnderCentre() {
  if (buttonWidth_ <= 0) return;
  // Truncation picks the slot under the centre: midX 160 with width 100 gives slot 1, and a centre
  // exactly on 200 goes to slot 2.
  setSelectedIndex(static_cast<long>(indicatorView_->frame().midX() / buttonWidth_));
}
