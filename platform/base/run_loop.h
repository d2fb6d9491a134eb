// The main run loop: a queue of tasks that the main thread runs in order. Screens, request
// managers, kit callbacks and cache hits all run here. Posting is thread-safe; running happens
// only on the thread bound as main.
//
// Delayed tasks and timers are due by the installed clock (see clock.h), so a test that advances
// a ManualClock sees them fire on the next pump. The time-outs of the pumping helpers are real
// time, whatever clock is installed, because network answers arrive in real time.
//
// A waiting pump sleeps in epoll: a post or wake() from another thread wakes it at once through
// an eventfd, a delayed task under the real clock through a timerfd. Anything else that has to
// wait beside the tasks (a window system's connection, a socket, another epoll set) watches its
// descriptor with watch() instead of polling: run() then sleeps until a task, a timer or one of
// the descriptors is ready.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace base {

using Task = std::function<void()>;

class RunLoop;

// A descriptor watched by the main loop (see RunLoop::watch()).
class Watch {
 public:
  using Callback = std::function<void(uint32_t ready)>;

  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Stops the watch: once cancel() has returned on the main thread, its callback never runs again
  // (also when the descriptor was already found ready on this turn); cancelled from another
  // thread, a callback already under way on the main thread may still finish. Harmless when
  // repeated. Cancel before closing the descriptor.
  void cancel();
  // Waits for `events` (kReadable, kWritable) from now on. False when the descriptor is no
  // longer watched (cancelled, or closed without a cancel). Callable from any thread.
  bool setEvents(uint32_t events);
  // False once cancelled, or when the descriptor could not be watched.
  bool isActive() const { return active_.load(); }

 private:
  friend class RunLoop;
  Watch(RunLoop& loop, uint64_t id, int fd, Callback onReady)
      : loop_(loop), id_(id), fd_(fd), onReady_(std::move(onReady)) {}

  RunLoop& loop_;
  const uint64_t id_;
  const int fd_;
  Callback onReady_;
  std::atomic<bool> active_{true};
};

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
  // Pumps until `done()` holds, returning as soon as it does; false when `timeoutSeconds` of
  // real time pass first. The default is a guard, not an estimate: waits for an answer end
  // with the answer, so only broken code (or a machine far past overloaded) reaches it.
  // Looks at `done()` again every 50 ms even when nothing woke the loop, for a condition that
  // another thread changes without posting.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 60.0);
  // As runUntil(), but looks at `done()` only after work ran on the loop (a task, a timer, a
  // watch's callback) or a wake(): for a condition that only such work changes. In between it
  // sleeps until the next timer, descriptor or wake-up, so a host at rest makes no periodic
  // wake-ups.
  bool runUntilEvent(const std::function<bool()>& done, double timeoutSeconds = 60.0);
  // Pumps for `realSeconds` of real time.
  void runFor(double realSeconds);
  // Pumps until quit() is called. REQUIRES: called on the main thread.
  void run();
  void quit();

  // Wakes a waiting pump so it looks at the queue and the clock again.
  void wake();

  // What a watch waits for, and what its callback is told is ready.
  static constexpr uint32_t kReadable = 1;
  static constexpr uint32_t kWritable = 2;
  // Reported beside kReadable on an error or a hang-up, so that a read then sees it.
  static constexpr uint32_t kHangUp = 4;
  // Calls `onReady` on the main thread, during a pump, whenever `fd` is ready for `events`
  // (level-triggered: again on every turn while it stays ready). One watch per descriptor.
  // Callable from any thread; the watch lasts until cancelled, the loop keeps the callback.
  std::shared_ptr<Watch> watch(int fd, uint32_t events, Watch::Callback onReady);

  // Tasks queued or delayed, not yet run.
  size_t pendingCount() const;
  // How many tasks (timers among them) and watch callbacks have run so far: a host that draws
  // only when something may have changed compares it with the count at its last frame.
  // REQUIRES: called on the main thread.
  uint64_t workCount() const { return workCount_; }
  // Drops every queued task (tests, between cases). Tasks are destroyed on the calling thread.
  void clearForTesting();

 private:
  RunLoop();

  struct Delayed {
    double due;
    uint64_t seq;
    Task task;
  };

  friend class Watch;

  // Moves due delayed tasks into the immediate queue; returns the earliest remaining due time
  // (or a negative number when none remain). REQUIRES: mu_ held.
  double promoteDueLocked(double nowMono);
  // Real seconds to wait before looking again (negative: until woken).
  double waitHintLocked(double nowMono) const;
  // Pumps until `done()`, for at most `timeoutSeconds`; a waiting pump looks at `done()` again
  // after `recheckSeconds` even when nothing woke it.
  bool pump(const std::function<bool()>& done, double timeoutSeconds, double recheckSeconds);
  // Runs due tasks as runPending() does: watches are looked at before each batch, before the
  // first only when `pollFirst` (the caller has not just run the ready ones). With
  // `pollWhenIdle` false they are looked at only when a batch follows: a pump then waits on
  // them at once, which looks at them anyway.
  size_t runPendingTasks(bool pollFirst, bool pollWhenIdle);
  // True when a task is due now. Moves due delayed tasks into the queue.
  bool hasDueTasks();
  // Sleeps until something is posted, woken, due or ready, or `maxSeconds` pass, and runs the
  // callbacks of the watches found ready. True when it looked at the watches.
  bool waitForWork(double maxSeconds);
  // Runs the callbacks of the ready watches among `events`; true when any ran.
  bool dispatchReady(const void* events, int count);
  // Collects ready watches without waiting and runs them; true when any ran.
  bool pollWatches();
  void signalIfSleeping(std::unique_lock<std::mutex>& lock);
  void cancelWatch(Watch& watch);
  bool modifyWatch(Watch& watch, uint32_t events);

  mutable std::mutex mu_;
  std::deque<Task> ready_;
  std::vector<Delayed> delayed_;  // a min-heap on (due, seq)
  uint64_t nextSeq_ = 0;
  bool woken_ = false;     // wake() since the pump last looked
  bool sleeping_ = false;  // the pump is in (or about to enter) epoll_wait
  bool signalled_ = false;
  bool quit_ = false;
  std::thread::id mainThread_;

  int epoll_ = -1;
  int wakeFd_ = -1;       // eventfd
  int timerFd_ = -1;      // timerfd for the next delayed task under the real clock
  double armedDue_ = -1;  // when timerFd_ expires (monotonic seconds); main thread only
  std::unordered_map<uint64_t, std::shared_ptr<Watch>> watches_;
  uint64_t nextWatchId_;
  std::atomic<size_t> watchCount_{0};
  uint64_t workCount_ = 0;  // main thread only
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
