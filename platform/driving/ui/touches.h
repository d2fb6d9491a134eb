// Driving a screen by touch: synthetic taps, long presses and drags by point, fed
// through the TouchDispatcher exactly as the windowed client feeds mouse input, so hit-testing,
// gesture recognisers and controls all take part. Main thread only.
#pragma once

#include <memory>

#include "platform/base/clock.h"
#include "platform/ui/views/geometry.h"

namespace ui {
class View;
}

namespace ui::driving {

// `taps` quick touches at `point` (root coordinates), after a layout pass of the root's tree.
// Returns the view the touch hit, or null.
std::shared_ptr<View> tap(const std::shared_ptr<View>& root, Point point, int taps = 1);
// A tap at the centre of `view`, delivered through its root (so a view on top takes it).
std::shared_ptr<View> tapView(const std::shared_ptr<View>& view);
// Taps `view` as a user does: at the middle of the part of it the window shows, through that
// window. False, with nothing tapped, when the view is on no visible window or has no part
// inside it; false too when the touch lands outside the view (something covers it, it is
// hidden, or it takes no touches). Prefer it to tapView for anything the user should see.
bool tapOnScreen(const std::shared_ptr<View>& view);
// Holds a finger at `point` while `clock` advances by `seconds` (the main loop is pumped, so
// timers fire), then lifts it.
void longPress(const std::shared_ptr<View>& root, Point point, base::ManualClock& clock,
               double seconds = 1.0);
// Drags from `from` to `to` in `steps` moves, then lifts. With a clock, each move advances it
// by `seconds / steps` (so velocities are real).
void pan(const std::shared_ptr<View>& root, Point from, Point to, int steps = 10,
         base::ManualClock* clock = nullptr, double seconds = 0.2);

}  // namespace ui::driving
