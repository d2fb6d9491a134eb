/*
 * Moves the manual clock forward before draining the main loop, so delayed work has come due;
 * answered waits in real time, then settles one second.
 */
#include "tests/support/settle.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"

namespace tvltest {

void settle(base::ManualClock& clock, double seconds) {
  clock.advance(seconds);
  base::RunLoop::main().runPending();
}

void answered(base::ManualClock& clock, const std::function<bool()>& done) {
  ASSERT_TRUE(base::RunLoop::main().runUntil(done));
  settle(clock);
}

}  // namespace tvltest
