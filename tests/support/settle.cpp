#include "tests/support/settle.h"

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"

namespace tvltest {

void settle(base::ManualClock& clock, double seconds) {
  clock.advance(seconds);
  base::RunLoop::main().runPending();
}

}  // namespace tvltest
