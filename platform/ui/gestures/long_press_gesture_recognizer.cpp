/*
 * Turns a press held still into a continuous gesture. touchesBegan starts a one-shot timer once
 * exactly the required number of fingers are down, and the timer asks for Began only if the
 * recogniser is still Possible with touches held. Before that, moving past allowableMovement fails
 * it; afterwards moves become Changed and lifting becomes Ended. stopTimer runs on each end path
 * and in reset, so a sequence's timer is invalidated before the next one starts.
 */
#include "platform/ui/gestures/long_press_gesture_recognizer.h"

#include <cmath>

namespace ui {

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  // Counts every finger the recogniser holds, not only the new ones: with touchesRequired_ 2, a
  // third finger fails it.
  if (this->touches().size() > static_cast<size_t>(touchesRequired_)) {
    setState(GestureRecognizerState::Failed);
    return;
  }
  // With too few fingers it waits for more, so start_ and the timer begin only when the count
  // matches.
  if (this->touches().size() != static_cast<size_t>(touchesRequired_)) return;
  start_ = centroidInRoot();
  stopTimer();
  // The timer holds the recogniser weakly, and its state check drops a late fire after a failure
  // or once every finger has lifted.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = base::Timer::scheduled(minimumPressDuration_, false, [weak](base::Timer&) {
    auto self = weak.lock();
    if (self && self->state() == GestureRecognizerState::Possible && self->numberOfTouches() > 0) {
      static_cast<LongPressGestureRecognizer&>(*self).setState(GestureRecognizerState::Began);
    }
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
  if (state() == GestureRecognizerState::Possible) {
    Point p = centroidInRoot();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) {
      stopTimer();
      setState(GestureRecognizerState::Failed);
    }
    return;
  }
  setState(GestureRecognizerState::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  stopTimer();
  // Lifting before the timer fired is a failure; lifting after Began ends the gesture.
  setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                       : GestureRecognizerState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
  stopTimer();
  setState(GestureRecognizerState::Cancelled);
}

void LongPressGestureRecognizer::reset() {
  stopTimer();
}

void LongPressGestureRecognizer::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

}  // namespace ui
