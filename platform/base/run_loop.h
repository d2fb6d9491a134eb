// The main run loop: a queue of tasks that the main thread runs in order. Screens, request
// managers, kit callbacks and cache hits all run here. Posting is thread-safe; running happens
// only on the thread bound as main.
//
// Delayed tasks and timers are due by the installed clock (see clock.h), so a test that advances
// a ManualClock sees them fire on the next pump. The time-outs of the pumping helpers are real
// time, whatever clock is installed, because network answers arrive in real time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace base {

using Task = std::function<void()>;

class RunLoop {
 public:
  // The process-wide main loop. Bound to the first thread that asks, until rebound.
  static RunLoop& main();

  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Runs `task` on a later turn, after every task posted before it.
  void post(Task task);
  // Runs `task` once `delaySeconds` have passed on the installed clock.
  void postDelayed(double delaySeconds, Task task);

  bool isMainThread() const;
  // Makes the calling thread the main thread (the test runner and the app's main() call this).
  void bindToCurrentThread();

  // Runs every task that is due now, including tasks they post that are due at once.
  // Returns how many ran. REQUIRES: called on the main thread.
  size_t runPending();
  // Pumps until `done()` holds; false when `timeoutSeconds` of real time pass first.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0);
  // Pumps for `realSeconds` of real time.
  void runFor(double realSeconds);
  // Pumps until quit() is called. REQUIRES: called on the main thread.
  void run();
  void quit();

  // Wakes a waiting pump so it looks at the queue and the clock again.
  void wake();

  // Tasks queued or delayed, not yet run.
  size_t pendingCount() const;
  // Drops every queued task (tests, between cases). Tasks are destroyed on the calling thread.
  void clearForTesting();

 private:
  RunLoop();

  struct Delayed {
    double due;
    uint64_t seq;
    Task task;
  };

  // Moves due delayed tasks into the immediate queue; returns the earliest remaining due time
  // (or a negative number when none remain). REQUIRES: mu_ held.
  double promoteDueLocked(double nowMono);
  // Real seconds to wait before looking again.
  double waitHintLocked(double nowMono) const;

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Task> ready_;
  std::vector<Delayed> delayed_;  // a min-heap on (due, seq)
  uint64_t nextSeq_ = 0;
  uint64_t wakeups_ = 0;
  bool quit_ = false;
  std::thread::id mainThread_;
};

// Shorthands for the main loop.
inline void dispatchMain(Task task) {
  RunLoop::main().post(std::move(task));
}
inline void dispatchAfter(double seconds, Task task) {
  RunLoop::main().postDelayed(seconds, std::move(task));
}
inline bool isMainThread() {
  return RunLoop::main().isMainThread();
}

// A one-shot or repeating timer on the main loop. The loop keeps a scheduled timer alive until
// it is invalidated (a one-shot timer invalidates itself after firing). invalidate() may be
// called from inside the timer's own callback.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  static std::shared_ptr<Timer> scheduled(double intervalSeconds, bool repeats, Callback callback);

  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void invalidate();
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  // Fires now, outside the schedule (a one-shot timer is then invalidated).
  void fire();

 private:
  Timer(double interval, bool repeats, Callback callback);
  void scheduleNext();

  double interval_;
  bool repeats_;
  Callback callback_;
  bool valid_ = true;
  double nextFire_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace base
