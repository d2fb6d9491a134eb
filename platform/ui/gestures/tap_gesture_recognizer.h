// Recognises taps: numberOfTapsRequired taps (each begun within 0.35 s of the last) with
// numberOfTouchesRequired fingers, no finger moving more than 10 points. Discrete: its actions
// run once, when the last tap lifts. Main thread only.
#pragma once

#include <memory>

#include "platform/base/run_loop.h"
#include "platform/ui/gestures/gesture_recognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMaximumTapInterval = 0.35;
  static constexpr double kAllowableMovement = 10;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps > 0 ? taps : 1; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

 protected:
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int taps_ = 0;
  size_t mostTouches_ = 0;
  Point start_;
  std::shared_ptr<base::Timer> waitForNextTap_;
};

}  // namespace ui
