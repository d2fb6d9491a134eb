// The gallery's clock: real time that can be moved ahead, so what a screen plans for later (the
// welcome video's end, say) happens now instead of after a wait in real time. Time only moves
// forward: what was planned before keeps its order. Thread-safe.
#pragma once

#include <atomic>

#include "platform/base/clock.h"

namespace client {

class GalleryClock : public base::Clock {
 public:
  double wallSeconds() const override;
  double monotonicSeconds() const override;

  // Moves wall and monotonic time `seconds` ahead (nothing when not positive) and wakes the
  // main loop, so what became due runs on its next turn.
  void skip(double seconds);

 private:
  std::atomic<double> skipped_{0};
};

}  // namespace client
