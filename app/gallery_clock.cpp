/*
 * Reads the real wall and monotonic clocks and adds one atomic total of skipped seconds to both;
 * skip only adds to that total and then wakes the main loop.
 */
#include "app/gallery_clock.h"

#include <chrono>

#include "platform/base/run_loop.h"

namespace client {

double GalleryClock::wallSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count() + skipped_.load();
}

double GalleryClock::monotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count() + skipped_.load();
}

void GalleryClock::skip(double seconds) {
  // Written as !(seconds > 0) so that zero, negative and NaN amounts are all refused.
  if (!(seconds > 0)) return;
  skipped_.fetch_add(seconds);
  base::RunLoop::main().wake();
}

}  // namespace client
