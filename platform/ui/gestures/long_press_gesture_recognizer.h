// Recognises a finger held still (within allowableMovement points) for minimumPressDuration
// seconds, measured by a run-loop timer on the installed clock. Continuous: Began when the time
// is up, Changed as the finger moves, Ended when it lifts. Main thread only.
#pragma once

#include <algorithm>
#include <memory>

#include "platform/base/run_loop.h"
#include "platform/ui/gestures/gesture_recognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = std::max(0.0, seconds); }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

 protected:
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  void stopTimer();

  double minimumPressDuration_ = 0.5;
  double allowableMovement_ = 10;
  int touchesRequired_ = 1;
  Point start_;
  std::shared_ptr<base::Timer> timer_;
};

}  // namespace ui
