// A counting semaphore: signal() adds one, wait() takes one, blocking while there is none.
// Turns an asynchronous answer into a blocking call; the answer must come from a thread other
// than the waiting one (a wait on main for a task posted to main never ends).
//
// Semaphore is a handle: copies share one count, so a copy can be captured by the code that
// signals. Thread-safe.
#pragma once

#include <memory>

namespace base {

class Semaphore {
 public:
  // A negative start value counts as zero.
  explicit Semaphore(long value = 0);

  void signal() const;
  // Blocks until a signal is available and takes it.
  void wait() const;
  // As wait(), giving up after `realSeconds` of real (monotonic) time, whatever clock is
  // installed. True when a signal was taken.
  bool waitFor(double realSeconds) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace base
