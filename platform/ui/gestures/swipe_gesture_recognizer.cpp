/*
 * Discrete swipe: start_ is the centroid at each touchesBegan, each move tests the displacement
 * against the allowed directions, and lifting or cancelling before a match fails it.
 */
#include "platform/ui/gestures/swipe_gesture_recognizer.h"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  start_ = centroidInRoot();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
  Point p = centroidInRoot();
  double dx = p.x - start_.x, dy = p.y - start_.y;
  struct Way {
    SwipeGestureRecognizerDirection bit;
    double along, across;
  };
  const Way ways[] = {{SwipeGestureRecognizerDirectionRight, dx, dy},
                      {SwipeGestureRecognizerDirectionLeft, -dx, dy},
                      {SwipeGestureRecognizerDirectionUp, -dy, dx},
                      {SwipeGestureRecognizerDirectionDown, dy, dx}};
  for (const Way& w : ways) {
    // For example, dx 60 and dy 25 recognise Right (60 ≥ 50 and 25 ≤ 30), while dy 35 does not.
    // Directions are tried in the order Right, Left, Up, Down, and the first match wins.
    if ((direction_ & w.bit) && w.along >= kMinimumDistance && std::fabs(w.across) <= w.along / 2) {
      setState(GestureRecognizerState::Recognized);
      return;
    }
  }
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
  setState(GestureRecognizerState::Failed);
}

}  // namespace ui
