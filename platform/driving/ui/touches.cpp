/*
 * Feeds synthetic touches into the shared TouchDispatcher. tap sends begin/end pairs at one point.
 * tapView and tapOnScreen work out that point from a view and go through tap. longPress and pan
 * hold or move a single touch, advancing a ManualClock when given one.
 */
#include "platform/driving/ui/touches.h"

#include "platform/base/run_loop.h"
#include "platform/ui/gestures/touch_dispatcher.h"
#include "platform/ui/views/view.h"

namespace ui::driving {

std::shared_ptr<View> tap(const std::shared_ptr<View>& root, Point point, int taps) {
  // A finger meets the screen as last laid out.
  if (root) root->layoutIfNeeded();
  std::shared_ptr<View> hit;
  TouchDispatcher& d = TouchDispatcher::shared();
  for (int i = 0; i < taps; ++i) {
    std::shared_ptr<Touch> touch = d.touchBegan(root, point);
    // If the dispatcher takes no touch, null is returned at once, even when earlier taps of the
    // series hit something.
    if (!touch) return nullptr;
    // The hit is read when the touch begins; with several taps, the last tap's view is returned.
    hit = touch->view();
    d.touchEnded(touch, point);
  }
  return hit;
}

std::shared_ptr<View> tapView(const std::shared_ptr<View>& view) {
  if (!view) return nullptr;
  std::shared_ptr<View> root = view->rootView();
  // Layout comes before conversion so the centre matches current frames; tap lays out the same
  // root again.
  root->layoutIfNeeded();
  Rect b = view->bounds();
  return tap(root, view->convertPointToView(b.center(), root.get()));
}

bool tapOnScreen(const std::shared_ptr<View>& view) {
  if (!view) return false;
  std::shared_ptr<View> window = view->window();
  if (!window || window->isHidden()) return false;
  window->layoutIfNeeded();
  // Only the part inside the window counts: a view half past the window's edge is tapped at the
  // centre of its visible half.
  Rect shown = view->convertRectToView(view->bounds(), window.get()).intersection(window->bounds());
  if (shown.width() <= 0 || shown.height() <= 0) return false;
  std::shared_ptr<View> hit = tap(window, shown.center());
  // Succeeds only when isDescendantOfView places the hit view under `view`.
  return hit && hit->isDescendantOfView(view.get());
}

void longPress(const std::shared_ptr<View>& root, Point point, base::ManualClock& clock,
               double seconds) {
  TouchDispatcher& d = TouchDispatcher::shared();
  std::shared_ptr<Touch> touch = d.touchBegan(root, point);
  clock.advance(seconds);
  base::RunLoop::main().runPending();
  // A touch nobody took is not ended, but the clock still advances and the loop still runs.
  if (touch) d.touchEnded(touch, point);
}

void pan(const std::shared_ptr<View>& root, Point from, Point to, int steps,
         base::ManualClock* clock, double seconds) {
  TouchDispatcher& d = TouchDispatcher::shared();
  std::shared_ptr<Touch> touch = d.touchBegan(root, from);
  if (!touch) return;
  steps = steps > 0 ? steps : 1;
  for (int i = 1; i <= steps; ++i) {
    if (clock) clock->advance(seconds / steps);
    double f = static_cast<double>(i) / steps;
    // Moves are interpolated from `from`, so the last one lands on `to`, where the touch then
    // ends.
    d.touchMoved(touch, Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  d.touchEnded(touch, to);
}

}  // namespace ui::driving
