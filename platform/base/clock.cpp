/*
 * Serves the time from an atomically swapped clock pointer, or from the system clocks when none is
 * installed. Installed clocks go into a list that is never emptied, so a pointer another thread
 * has just read stays valid. Moving a manual clock or changing the installed one wakes the main
 * run loop.
 */
#include "platform/base/clock.h"

#include <atomic>
#include <chrono>
#include <vector>

#include "platform/base/run_loop.h"

namespace base {
namespace {

class RealClock : public Clock {
 public:
  double wallSeconds() const override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
  double monotonicSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

RealClock& realClock() {
  // Allocated once and never deleted, so it stays usable during static destruction.
  static RealClock* real = new RealClock;
  return *real;
}

std::atomic<Clock*> gInstalled{nullptr};

// Installed clocks stay alive for the life of the process: another thread may still be reading
// one that a test has just replaced.
std::vector<std::shared_ptr<Clock>>& keptClocks() {
  static auto* kept = new std::vector<std::shared_ptr<Clock>>;
  return *kept;
}
std::mutex gKeptMu;

}  // namespace

Clock& clock() {
  // Acquire pairs with the release store in installClock, so a clock's construction is seen before
  // it is used.
  Clock* c = gInstalled.load(std::memory_order_acquire);
  return c ? *c : realClock();
}

double now() {
  return clock().wallSeconds();
}
double monotonicNow() {
  return clock().monotonicSeconds();
}

ManualClock::ManualClock(double wallStart) : wall_(wallStart) {}

double ManualClock::wallSeconds() const {
  std::lock_guard<std::mutex> lock(mu_);
  return wall_;
}

double ManualClock::monotonicSeconds() const {
  std::lock_guard<std::mutex> lock(mu_);
  return mono_;
}

void ManualClock::advance(double seconds) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Zero and negative steps are ignored, which keeps monotonic time from going back; setWall
    // moves only wall time, in either direction.
    if (seconds > 0) {
      wall_ += seconds;
      mono_ += seconds;
    }
  }
  RunLoop::main().wake();
}

void ManualClock::setWall(double wallSeconds) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    wall_ = wallSeconds;
  }
  RunLoop::main().wake();
}

namespace testing {

std::shared_ptr<ManualClock> installManualClock(double wallStart) {
  auto manual = std::make_shared<ManualClock>(wallStart);
  installClock(manual);
  return manual;
}

void installClock(std::shared_ptr<Clock> c) {
  {
    std::lock_guard<std::mutex> lock(gKeptMu);
    keptClocks().push_back(c);
  }
  gInstalled.store(c.get(), std::memory_order_release);
  RunLoop::main().wake();
}

void restoreRealClock() {
  gInstalled.store(nullptr, std::memory_order_release);
  RunLoop::main().wake();
}

}  // namespace testing
}  // namespace base
