/*
 * Tracks a drag in root coordinates. touchesBegan records the start centroid, and touchesMoved
 * updates velocity from the last two moves and asks for Began once the centroid is kHysteresis
 * points from the start with enough fingers, then Changed on later moves. Translation and velocity
 * are vectors, converted to a view by toView.
 */
#include "platform/ui/gestures/pan_gesture_recognizer.h"

#include <cmath>

#include "platform/ui/views/view.h"

namespace ui {

// Converting the origin and the tip, then subtracting, drops the view's offset: with the view's
// origin at root (100,50), root vector (10,0) maps to (-90,-50) and (-100,-50), giving (10,0).
Point PanGestureRecognizer::toView(Point v, const View* view) const {
  if (!view) return v;
  auto root = rootView();
  Point a = view->convertPointFromView(Point{0, 0}, root.get());
  Point b = view->convertPointFromView(v, root.get());
  return Point{b.x - a.x, b.y - a.y};
}

Point PanGestureRecognizer::translationInView(const View* view) const {
  Point p = centroidInRoot();
  return toView(Point{p.x - start_.x, p.y - start_.y}, view);
}

// The inverse conversion into root, then start_ = centroid minus translation, so translationInView
// returns `translation` straight away; (0,0) restarts the count from here.
void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  Point inRoot = translation;
  if (view) {
    auto root = rootView();
    Point a = view->convertPointToView(Point{0, 0}, root.get());
    Point b = view->convertPointToView(translation, root.get());
    inRoot = Point{b.x - a.x, b.y - a.y};
  }
  Point p = centroidInRoot();
  start_ = Point{p.x - inRoot.x, p.y - inRoot.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
  return toView(velocity_, view);
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  // The new touches equal all held touches only for the first fingers of the sequence; only then
  // is acceptsStart asked.
  if (touches.size() == this->touches().size()) {
    if (!acceptsStart(centroidInRoot())) {
      setState(GestureRecognizerState::Failed);
      return;
    }
  }
  // Too many fingers fails a pan that has not begun and ends one in progress.
  if (this->touches().size() > maximumTouches_) {
    setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                         : GestureRecognizerState::Ended);
    return;
  }
  // A new finger moves the centroid, so the start is taken again and translation counts from the
  // new centroid.
  start_ = centroidInRoot();
  previous_ = start_;
  previousTime_ = event.timestamp();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
  Point p = centroidInRoot();
  double dt = event.timestamp() - previousTime_;
  // For example, 5 points in 0.01 s gives 500 points per second; a dt of zero or less gives zero
  // instead of dividing by it.
  velocity_ = dt > 0 ? Point{(p.x - previous_.x) / dt, (p.y - previous_.y) / dt} : Point{};
  previous_ = p;
  previousTime_ = event.timestamp();
  if (state() == GestureRecognizerState::Possible) {
    if (this->touches().size() >= minimumTouches_ &&
        std::hypot(p.x - start_.x, p.y - start_.y) >= kHysteresis) {
      setState(GestureRecognizerState::Began);
    }
    return;
  }
  setState(GestureRecognizerState::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
  // While more fingers are held than are lifting now, the pan carries on.
  if (this->touches().size() > touches.size()) return;
  setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                       : GestureRecognizerState::Ended);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches, const Event& event) {
  setState(GestureRecognizerState::Cancelled);
}

void PanGestureRecognizer::reset() {
  velocity_ = Point{};
  start_ = previous_ = Point{};
}

}  // namespace ui
