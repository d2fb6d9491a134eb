// Recognises a quick stroke in one of `direction`: the finger travels 50 points that way while
// staying within half that distance sideways. Discrete. Main thread only.
#pragma once

#include "platform/ui/gestures/gesture_recognizer.h"

namespace ui {

using SwipeGestureRecognizerDirection = unsigned;
enum : SwipeGestureRecognizerDirection {
  SwipeGestureRecognizerDirectionRight = 1 << 0,
  SwipeGestureRecognizerDirectionLeft = 1 << 1,
  SwipeGestureRecognizerDirectionUp = 1 << 2,
  SwipeGestureRecognizerDirectionDown = 1 << 3,
};

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMinimumDistance = 50;

  SwipeGestureRecognizerDirection direction() const { return direction_; }
  void setDirection(SwipeGestureRecognizerDirection direction) { direction_ = direction; }

 protected:
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  SwipeGestureRecognizerDirection direction_ = SwipeGestureRecognizerDirectionRight;
  Point start_;
};

}  // namespace ui
