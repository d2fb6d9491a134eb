// Letting a test's screens come to rest on the manual clock. Animations, HUD fades, timers and
// delayed tasks all follow the installed base::ManualClock, so a test never sleeps for them:
//
//   auto clock = base::testing::installManualClock();
//   ... tap, push, present ...
//   tvltest::settle(*clock);       // everything due within a second has run
//
// Network answers and other threads arrive in real time: wait for them by their event with
// tvltest::answered(*clock, condition), never with a fixed pause.
#pragma once

#include <functional>

namespace base {
class ManualClock;
}

namespace tvltest {

// Advances `clock` by `seconds`, then runs what is due (and what that posts for now). What was
// posted before runs at the later time, so a HUD it shows is still up afterwards.
void settle(base::ManualClock& clock, double seconds = 1);

// Runs the main loop (real time) until `done` holds, as when an answer has been heard, then
// settles: the test fails when it never does.
void answered(base::ManualClock& clock, const std::function<bool()>& done);

}  // namespace tvltest
