/*
 * A task loop for the main thread built on epoll. Any thread can add to ready_ or to delayed_, a
 * min-heap on (due, seq), under mu_, and it writes the eventfd only while the pump has said it is
 * sleeping. pump() alternates between runPendingTasks, which moves due tasks over, polls watches
 * and runs batches, and waitForWork, which arms a timerfd and blocks in epoll_wait on the eventfd,
 * the timerfd and every watched descriptor. Watches are keyed by ids in watches_ and run only
 * while still active. Timer is built on postDelayed and uses a generation counter to drop stale
 * firings.
 */
#include "platform/base/run_loop.h"

#include <sys/epoll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/base/clock.h"
#include "platform/base/main_thread.h"
#include "platform/base/wait_fds.h"

namespace base {
namespace {

// Heap order: the earlier due time comes first; equal due times fall back to seq, so of two tasks
// due at 5.0 with seq 3 and 4, seq 3 runs first.
bool laterThan(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

// How often runUntil() looks at its condition when nothing wakes it: the condition may depend
// on what other threads change without posting.
constexpr double kRecheck = 0.05;
// Far enough to mean "forever" and near enough not to overflow the clock's integer ticks.
constexpr double kForever = 1e9;

// The epoll keys of the loop's own descriptors; watches count from kFirstWatchId.
constexpr uint64_t kWakeId = 0;
constexpr uint64_t kTimerId = 1;
constexpr uint64_t kFirstWatchId = 2;
// Extra ready descriptors stay ready, since epoll is level-triggered here, and come back on the
// next call.
constexpr int kEventsPerWait = 16;

void addToEpoll(int epoll, int fd, uint32_t events, uint64_t id) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = id;
  epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

uint32_t epollEvents(uint32_t events) {
  return ((events & RunLoop::kReadable) ? EPOLLIN : 0u) |
         ((events & RunLoop::kWritable) ? EPOLLOUT : 0u);
}

uint32_t readyFromEpoll(uint32_t events) {
  uint32_t ready = 0;
  if (events & EPOLLIN) ready |= RunLoop::kReadable;
  if (events & EPOLLOUT) ready |= RunLoop::kWritable;
  if (events & (EPOLLERR | EPOLLHUP)) ready |= RunLoop::kReadable | RunLoop::kHangUp;
  return ready;
}

}  // namespace

RunLoop& RunLoop::main() {
  // Allocated and never destroyed, so the loop stays usable from other threads and static
  // destructors during exit.
  static RunLoop* loop = new RunLoop;
  return *loop;
}

RunLoop::RunLoop()
    : mainThread_(std::this_thread::get_id()),
      epoll_(checkedFd(epoll_create1(EPOLL_CLOEXEC), "epoll_create1")),
      wakeFd_(newEventFd()),
      timerFd_(newTimerFd()),
      nextWatchId_(kFirstWatchId) {
  // The fixed keys let dispatchReady tell these two descriptors apart from watches.
  addToEpoll(epoll_, wakeFd_, EPOLLIN, kWakeId);
  addToEpoll(epoll_, timerFd_, EPOLLIN, kTimerId);
}

// Only the first post into a sleeping pump writes the eventfd; signalled_ holds off repeats until
// waitForWork clears it. The write happens after unlocking, so it is not made while holding mu_.
void RunLoop::signalIfSleeping(std::unique_lock<std::mutex>& lock) {
  if (!sleeping_ || signalled_) return;
  signalled_ = true;
  lock.unlock();
  addCount(wakeFd_);
}

void RunLoop::post(Task task) {
  std::unique_lock<std::mutex> lock(mu_);
  ready_.push_back(std::move(task));
  signalIfSleeping(lock);
}

void RunLoop::postDelayed(double delaySeconds, Task task) {
  // A negative delay counts as zero; the due time is measured on monotonicNow(), not on real time.
  double due = monotonicNow() + std::max(0.0, delaySeconds);
  std::unique_lock<std::mutex> lock(mu_);
  delayed_.push_back(Delayed{due, nextSeq_++, std::move(task)});
  std::push_heap(delayed_.begin(), delayed_.end(),
                 [](const Delayed& a, const Delayed& b) { return laterThan(a, b); });
  // A sleeping pump may have set its timer for a later task.
  signalIfSleeping(lock);
}

bool RunLoop::isMainThread() const {
  std::lock_guard<std::mutex> lock(mu_);
  return std::this_thread::get_id() == mainThread_;
}

void RunLoop::bindToCurrentThread() {
  std::lock_guard<std::mutex> lock(mu_);
  mainThread_ = std::this_thread::get_id();
}

double RunLoop::promoteDueLocked(double nowMono) {
  auto cmp = [](const Delayed& a, const Delayed& b) { return laterThan(a, b); };
  // Takes due tasks in (due, seq) order and queues them behind anything already posted.
  while (!delayed_.empty() && delayed_.front().due <= nowMono) {
    std::pop_heap(delayed_.begin(), delayed_.end(), cmp);
    ready_.push_back(std::move(delayed_.back().task));
    delayed_.pop_back();
  }
  return delayed_.empty() ? -1.0 : delayed_.front().due;
}

double RunLoop::waitHintLocked(double nowMono) const {
  if (!ready_.empty()) return 0;
  // A manual clock moves only by advance(), which wakes the loop.
  if (delayed_.empty() || dynamic_cast<ManualClock*>(&clock())) return -1;
  // Example: due at 12.3 with now at 12.0 gives 0.3 s; an overdue task gives 0, meaning do not
  // sleep.
  return std::max(0.0, delayed_.front().due - nowMono);
}

size_t RunLoop::runPending() {
  TVL_ASSERT_MAIN_THREAD();
  return runPendingTasks(true, true);
}

bool RunLoop::hasDueTasks() {
  std::lock_guard<std::mutex> lock(mu_);
  promoteDueLocked(monotonicNow());
  return !ready_.empty();
}

size_t RunLoop::runPendingTasks(bool pollFirst, bool pollWhenIdle) {
  size_t ran = 0;
  // Bounded so a task that re-posts itself forever cannot hang the caller.
  for (int round = 0; round < 10000; ++round) {
    // Skipped while no watch exists; the relaxed count only decides whether a poll is worth
    // making.
    if ((round > 0 || pollFirst) && watchCount_.load(std::memory_order_relaxed) > 0) {
      // Every look is a system call: a pump about to wait skips the one that finds no task.
      if (!pollWhenIdle && !hasDueTasks()) break;
      pollWatches();
    }
    std::deque<Task> batch;
    {
      std::lock_guard<std::mutex> lock(mu_);
      promoteDueLocked(monotonicNow());
      // Tasks run after the lock is released, so they can post; what they post lands in ready_ for
      // the next round.
      batch.swap(ready_);
    }
    if (batch.empty()) break;
    for (auto& task : batch) {
      Task t = std::move(task);
      if (t) t();
      ++ran;
      ++workCount_;
    }
  }
  return ran;
}

bool RunLoop::pump(const std::function<bool()>& done, double timeoutSeconds,
                   double recheckSeconds) {
  using namespace std::chrono;
  // The timeout is clamped to [0, kForever]; a negative one gives a single pass, then false unless
  // done() already holds.
  auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(
                                            std::clamp(timeoutSeconds, 0.0, kForever)));
  bool justPolled = false;
  while (true) {
    // After waitForWork has looked at the watches, the next round does not poll them again first.
    runPendingTasks(!justPolled, false);
    if (done()) return true;
    double left = duration<double>(deadline - steady_clock::now()).count();
    if (left <= 0) return false;
    justPolled = waitForWork(std::min(left, recheckSeconds));
  }
}

bool RunLoop::waitForWork(double maxSeconds) {
  double due = -1;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A wake() since the last look returns at once, so pump looks at done() again.
    if (std::exchange(woken_, false)) return false;
    double nowMono = monotonicNow();
    double hint = waitHintLocked(nowMono);
    if (hint == 0) return false;
    // The next delayed task sets a precise timer; the pump's own time-outs need no better than
    // epoll's milliseconds.
    if (hint > 0 && hint < maxSeconds) due = nowMono + hint;
    // Set under the same lock that posters take: a post made after this writes the eventfd, which
    // stays readable, so epoll_wait returns at once. A post made earlier was already seen by the
    // hint.
    sleeping_ = true;
  }
  // Re-armed only when the due time changes; dispatchReady sets armedDue_ to -1 when the timer
  // fires.
  if (due >= 0 && due != armedDue_) {
    armTimer(timerFd_, due - monotonicNow());
    armedDue_ = due;
  }
  // Example: 0.05 s gives 50 ms, and 0.0004 s rounds up to 1 ms instead of down to a non-blocking
  // 0.
  int timeoutMs = maxSeconds >= kForever
                      ? -1
                      : static_cast<int>(std::min(std::ceil(maxSeconds * 1000.0), 2147483647.0));
  epoll_event events[kEventsPerWait];
  int count = epoll_wait(epoll_, events, kEventsPerWait, timeoutMs);
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Cleared after waking; a wake() made during the sleep is honoured by the done() check that
    // pump makes next.
    sleeping_ = false;
    signalled_ = false;
    woken_ = false;
  }
  if (count > 0) dispatchReady(events, count);
  // A failed wait (count -1) returns false, so the next round polls the watches first.
  return count >= 0;
}

bool RunLoop::pollWatches() {
  epoll_event events[kEventsPerWait];
  int count = epoll_wait(epoll_, events, kEventsPerWait, 0);
  if (count > 0) dispatchReady(events, count);
  return count >= 0;
}

bool RunLoop::dispatchReady(const void* readyEvents, int count) {
  const auto* events = static_cast<const epoll_event*>(readyEvents);
  bool ran = false;
  for (int i = 0; i < count; ++i) {
    uint64_t id = events[i].data.u64;
    if (id == kWakeId || id == kTimerId) {
      // Draining resets the counter so the descriptor stops reporting readable; clearing armedDue_
      // forces the timer to be re-armed.
      drainCount(id == kWakeId ? wakeFd_ : timerFd_);
      if (id == kTimerId) armedDue_ = -1;
      continue;
    }
    std::shared_ptr<Watch> watch;
    {
      std::lock_guard<std::mutex> lock(mu_);
      auto it = watches_.find(id);
      // The copy keeps the Watch alive even if a callback cancels it and it leaves watches_ during
      // this turn.
      if (it != watches_.end()) watch = it->second;
    }
    // An earlier callback of this turn may have cancelled it.
    if (!watch || !watch->isActive()) continue;
    watch->onReady_(readyFromEpoll(events[i].events));
    ran = true;
    ++workCount_;
  }
  return ran;
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  return pump(done, timeoutSeconds, kRecheck);
}

bool RunLoop::runUntilEvent(const std::function<bool()>& done, double timeoutSeconds) {
  return pump(done, timeoutSeconds, kForever);
}

void RunLoop::runFor(double realSeconds) {
  pump([] { return false; }, realSeconds, kForever);
}

void RunLoop::run() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = false;
  }
  pump(
      [this] {
        std::lock_guard<std::mutex> lock(mu_);
        return quit_;
      },
      kForever, kForever);
}

void RunLoop::quit() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  wake();
}

void RunLoop::wake() {
  std::unique_lock<std::mutex> lock(mu_);
  woken_ = true;
  signalIfSleeping(lock);
}

std::shared_ptr<Watch> RunLoop::watch(int fd, uint32_t events, Watch::Callback onReady) {
  std::lock_guard<std::mutex> lock(mu_);
  uint64_t id = nextWatchId_++;
  std::shared_ptr<Watch> watch(new Watch(*this, id, fd, std::move(onReady)));
  epoll_event event{};
  event.events = epollEvents(events);
  event.data.u64 = id;
  // When registration fails, for example for a descriptor already in this epoll set, the watch
  // comes back inactive and is never placed in watches_.
  if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
    watch->active_ = false;
    return watch;
  }
  watches_.emplace(id, watch);
  watchCount_.fetch_add(1, std::memory_order_relaxed);
  return watch;
}

void RunLoop::cancelWatch(Watch& watch) {
  std::lock_guard<std::mutex> lock(mu_);
  // A watch that is no longer registered is left alone, so the count and the epoll set change only
  // once.
  if (watches_.erase(watch.id_) == 0) return;
  watchCount_.fetch_sub(1, std::memory_order_relaxed);
  epoll_ctl(epoll_, EPOLL_CTL_DEL, watch.fd_, nullptr);
}

bool RunLoop::modifyWatch(Watch& watch, uint32_t events) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!watches_.contains(watch.id_)) return false;
  epoll_event event{};
  event.events = epollEvents(events);
  event.data.u64 = watch.id_;
  return epoll_ctl(epoll_, EPOLL_CTL_MOD, watch.fd_, &event) == 0;
}

void Watch::cancel() {
  // Marking it inactive first makes dispatchReady skip it even when it was already fetched this
  // turn.
  if (active_.exchange(false)) loop_.cancelWatch(*this);
}

bool Watch::setEvents(uint32_t events) {
  return isActive() && loop_.modifyWatch(*this, events);
}

size_t RunLoop::pendingCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return ready_.size() + delayed_.size();
}

// The swapped-out tasks are destroyed at the end of this function, after the lock is released, so
// a task whose destruction posts cannot deadlock on mu_.
void RunLoop::clearForTesting() {
  std::deque<Task> ready;
  std::vector<Delayed> delayed;
  {
    std::lock_guard<std::mutex> lock(mu_);
    ready.swap(ready_);
    delayed.swap(delayed_);
    quit_ = false;
  }
}

std::shared_ptr<Timer> Timer::scheduled(double intervalSeconds, bool repeats, Callback callback) {
  std::shared_ptr<Timer> timer(new Timer(intervalSeconds, repeats, std::move(callback)));
  // The first firing comes one interval after creation.
  timer->nextFire_ = monotonicNow() + timer->interval_;
  timer->scheduleNext();
  return timer;
}

// A repeating interval is at least 0.0001 s so the catch-up loop ends; a one-shot delay below zero
// becomes zero.
Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(std::max(interval, repeats ? 0.0001 : 0.0)),
      repeats_(repeats),
      callback_(std::move(callback)) {}

void Timer::scheduleNext() {
  // Each schedule gets a new generation, so a task posted earlier finds a mismatch and returns;
  // invalidate() bumps it too.
  uint64_t generation = ++generation_;
  double delay = nextFire_ - monotonicNow();
  // The loop holds the timer strongly until it fires or is invalidated.
  RunLoop::main().postDelayed(delay, [self = shared_from_this(), generation] {
    if (!self->valid_ || generation != self->generation_) return;
    if (self->repeats_) {
      // Catch up without firing once per missed interval, as a phone's timer does.
      double now = monotonicNow();
      do self->nextFire_ += self->interval_;
      while (self->nextFire_ <= now);
      self->scheduleNext();
    } else {
      self->valid_ = false;
    }
    if (self->callback_) self->callback_(*self);
  });
}

void Timer::invalidate() {
  valid_ = false;
  ++generation_;
}

// Leaves a repeating timer's schedule as it is.
void Timer::fire() {
  if (!valid_) return;
  if (!repeats_) invalidate();
  if (callback_) callback_(*this);
}

}  // namespace base
