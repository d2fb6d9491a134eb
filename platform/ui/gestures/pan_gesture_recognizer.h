// Recognises a dragging finger: Began once it has moved 10 points from where it went down,
// Changed as it moves on, Ended when it lifts. Translation and velocity are read in any view's
// coordinates. Main thread only.
#pragma once

#include "platform/ui/gestures/gesture_recognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 10;

  size_t minimumNumberOfTouches() const { return minimumTouches_; }
  void setMinimumNumberOfTouches(size_t n) { minimumTouches_ = n > 0 ? n : 1; }
  size_t maximumNumberOfTouches() const { return maximumTouches_; }
  void setMaximumNumberOfTouches(size_t n) { maximumTouches_ = n; }

  // How far the touches have moved since they went down, in `view`'s coordinates (null: the
  // root's).
  Point translationInView(const View* view) const;
  // Makes the current translation `translation`.
  void setTranslation(Point translation, const View* view);
  // Points per second, from the last two moves (zero when no clock time passed).
  Point velocityInView(const View* view) const;

 protected:
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

  // Whether a pan may start from this first touch (screen-edge pans look at the edge).
  virtual bool acceptsStart(Point rootPoint) const { return true; }

 private:
  Point toView(Point rootVector, const View* view) const;

  size_t minimumTouches_ = 1;
  size_t maximumTouches_ = 1000;
  Point start_;
  Point previous_;
  double previousTime_ = 0;
  Point velocity_;
};

}  // namespace ui
