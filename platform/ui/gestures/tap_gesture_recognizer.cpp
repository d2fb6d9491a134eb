/*
 * Counts taps within one sequence. touchesBegan stops the wait for the next tap and tracks the
 * most fingers down at once, touchesEnded counts a tap when the last finger lifts, and after each
 * tap short of the total a timer fails the recogniser unless another tap begins within
 * kMaximumTapInterval. reset clears the counters and the timer.
 */
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  if (waitForNextTap_) waitForNextTap_->invalidate();
  // Movement is measured from the centroid of the first fingers of the current tap.
  if (this->touches().size() == touches.size()) start_ = centroidInRoot();
  mostTouches_ = std::max(mostTouches_, this->touches().size());
  if (mostTouches_ > static_cast<size_t>(touchesRequired_)) {
    setState(GestureRecognizerState::Failed);
  }
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
  Point p = centroidInRoot();
  if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) {
    setState(GestureRecognizerState::Failed);
  }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  if (this->touches().size() > touches.size()) return;  // fingers still down
  // A tap counts only if the required fingers were down together at some point: with two required,
  // lifting after only one fails.
  if (mostTouches_ < static_cast<size_t>(touchesRequired_)) {
    setState(GestureRecognizerState::Failed);
    return;
  }
  // Cleared so that the next tap counts its fingers afresh.
  mostTouches_ = 0;
  if (++taps_ >= tapsRequired_) {
    setState(GestureRecognizerState::Recognized);
    return;
  }
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  waitForNextTap_ = base::Timer::scheduled(kMaximumTapInterval, false, [weak](base::Timer&) {
    if (auto self = weak.lock())
      static_cast<TapGestureRecognizer&>(*self).setState(GestureRecognizerState::Failed);
  });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
  setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::reset() {
  taps_ = 0;
  mostTouches_ = 0;
  if (waitForNextTap_) waitForNextTap_->invalidate();
  waitForNextTap_.reset();
}

}  // namespace ui
