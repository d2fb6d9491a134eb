#include "platform/base/run_loop.h"

#include <algorithm>
#include <chrono>

#include "platform/base/clock.h"
#include "platform/base/main_thread.h"

namespace base {
namespace {

bool laterThan(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

// Without a real clock, a due time says nothing about real waiting: look again soon.
constexpr double kManualClockPoll = 0.005;
constexpr double kMaxWait = 0.05;
// Far enough to mean "forever" and near enough not to overflow the clock's integer ticks.
constexpr double kForever = 1e9;

}  // namespace

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop;
  return *loop;
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

void RunLoop::post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ready_.push_back(std::move(task));
  }
  cv_.notify_all();
}

void RunLoop::postDelayed(double delaySeconds, Task task) {
  double due = monotonicNow() + std::max(0.0, delaySeconds);
  {
    std::lock_guard<std::mutex> lock(mu_);
    delayed_.push_back(Delayed{due, nextSeq_++, std::move(task)});
    std::push_heap(delayed_.begin(), delayed_.end(),
                   [](const Delayed& a, const Delayed& b) { return laterThan(a, b); });
  }
  cv_.notify_all();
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
  while (!delayed_.empty() && delayed_.front().due <= nowMono) {
    std::pop_heap(delayed_.begin(), delayed_.end(), cmp);
    ready_.push_back(std::move(delayed_.back().task));
    delayed_.pop_back();
  }
  return delayed_.empty() ? -1.0 : delayed_.front().due;
}

double RunLoop::waitHintLocked(double nowMono) const {
  if (!ready_.empty()) return 0;
  if (delayed_.empty()) return kMaxWait;
  if (dynamic_cast<ManualClock*>(&clock())) return kManualClockPoll;
  return std::clamp(delayed_.front().due - nowMono, 0.0, kMaxWait);
}

size_t RunLoop::runPending() {
  TVL_ASSERT_MAIN_THREAD();
  size_t ran = 0;
  // Bounded so a task that re-posts itself forever cannot hang the caller.
  for (int round = 0; round < 10000; ++round) {
    std::deque<Task> batch;
    {
      std::lock_guard<std::mutex> lock(mu_);
      promoteDueLocked(monotonicNow());
      batch.swap(ready_);
    }
    if (batch.empty()) break;
    for (auto& task : batch) {
      Task t = std::move(task);
      if (t) t();
      ++ran;
    }
  }
  return ran;
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  using namespace std::chrono;
  auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(
                                            std::clamp(timeoutSeconds, 0.0, kForever)));
  while (true) {
    runPending();
    if (done()) return true;
    auto left = deadline - steady_clock::now();
    if (left <= steady_clock::duration::zero()) return false;
    std::unique_lock<std::mutex> lock(mu_);
    uint64_t seen = wakeups_;
    double hint = waitHintLocked(monotonicNow());
    if (hint <= 0) continue;
    auto wait = std::min<steady_clock::duration>(
        left, duration_cast<steady_clock::duration>(duration<double>(hint)));
    cv_.wait_for(lock, wait, [&] { return !ready_.empty() || wakeups_ != seen; });
  }
}

void RunLoop::runFor(double realSeconds) {
  runUntil([] { return false; }, realSeconds);
}

void RunLoop::run() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = false;
  }
  runUntil(
      [this] {
        std::lock_guard<std::mutex> lock(mu_);
        return quit_;
      },
      kForever);
}

void RunLoop::quit() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    quit_ = true;
  }
  wake();
}

void RunLoop::wake() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    ++wakeups_;
  }
  cv_.notify_all();
}

size_t RunLoop::pendingCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return ready_.size() + delayed_.size();
}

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
  timer->nextFire_ = monotonicNow() + timer->interval_;
  timer->scheduleNext();
  return timer;
}

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(std::max(interval, repeats ? 0.0001 : 0.0)),
      repeats_(repeats),
      callback_(std::move(callback)) {}

void Timer::scheduleNext() {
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

void Timer::fire() {
  if (!valid_) return;
  if (!repeats_) invalidate();
  if (callback_) callback_(*this);
}

}  // namespace base
