// The source of "now" for everything time-dependent: timers, delays, cache ages, day keys.
// Production code reads time only through here; tests install a ManualClock and advance it.
// Thread-safe.
#pragma once

#include <memory>
#include <mutex>

namespace base {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the Unix epoch.
  virtual double wallSeconds() const = 0;
  // Seconds from an arbitrary origin; never goes back.
  virtual double monotonicSeconds() const = 0;
};

// The installed clock (the real one unless a test installed another).
Clock& clock();

// Shorthands for clock().wallSeconds() and clock().monotonicSeconds().
double now();
double monotonicNow();

// A clock that moves only when told. Advancing it wakes the main run loop so due timers fire
// on its next turn.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double wallStart = 1700000000.0);

  double wallSeconds() const override;
  double monotonicSeconds() const override;

  void advance(double seconds);
  void setWall(double wallSeconds);

 private:
  mutable std::mutex mu_;
  double wall_;
  double mono_ = 1000.0;
};

namespace testing {
// Installs a manual clock for the rest of the test (until restoreRealClock()).
std::shared_ptr<ManualClock> installManualClock(double wallStart = 1700000000.0);
void installClock(std::shared_ptr<Clock> clock);
void restoreRealClock();
}  // namespace testing

}  // namespace base
