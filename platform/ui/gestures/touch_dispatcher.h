// Delivers touches to views and gesture recognisers: hit-tests where a finger goes down,
// hands each phase first to the recognisers of the hit view and its ancestors, then to the hit
// view (unless a recogniser has cancelled the view's touches), enforces exclusive touch, and
// counts taps. The window (and the tests' touch helpers) feed it. One per process, as
// there is one screen. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/gestures/touch.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class GestureRecognizer;
class View;

namespace detail {
class GestureArena;
}

class TouchDispatcher {
 public:
  static TouchDispatcher& shared();

  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // A finger goes down at `point` in `root`'s coordinates. Null when the touch is dropped
  // (nothing takes it, or exclusive touch keeps it out); later calls with null do nothing.
  std::shared_ptr<Touch> touchBegan(const std::shared_ptr<View>& root, Point point);
  void touchMoved(const std::shared_ptr<Touch>& touch, Point point);
  void touchEnded(const std::shared_ptr<Touch>& touch, Point point);
  void touchCancelled(const std::shared_ptr<Touch>& touch);

  // Fingers currently down.
  size_t activeTouchCount() const { return active_.size(); }
  // Forgets every touch and recogniser state (a relaunch, or between tests).
  void reset();

 private:
  TouchDispatcher();

  struct Active {
    std::shared_ptr<Touch> touch;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    bool viewCancelled = false;
  };

  Active* find(const std::shared_ptr<Touch>& touch);
  Event eventFor(const std::shared_ptr<Touch>& touch) const;
  void deliver(Active& active, TouchPhase phase, Point point);
  void cancelViewTouches(GestureRecognizer& recognizer);
  // Resets the recognisers once no finger is down and all have finished.
  void settle();

  std::vector<Active> active_;
  std::shared_ptr<detail::GestureArena> arena_;
  Point lastTapPoint_;
  double lastTapTime_ = -1;
  int lastTapCount_ = 0;
};

}  // namespace ui
