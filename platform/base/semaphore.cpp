/*
 * Every copy of a Semaphore holds the same shared State, so all copies use one mutex, one count
 * and one condition variable. signal() raises the count under the lock. wait() and waitFor() sleep
 * on the condition variable until the count is positive, then lower it by one while still holding
 * the lock.
 */
#include "platform/base/semaphore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace base {
namespace {

// Far enough to mean "forever" and near enough not to overflow the clock's integer ticks.
constexpr double kMaxWaitSeconds = 1e9;

}  // namespace

struct Semaphore::State {
  std::mutex mu;
  std::condition_variable cv;
  long value = 0;
};

Semaphore::Semaphore(long value) : state_(std::make_shared<State>()) {
  state_->value = std::max(value, 0L);
}

void Semaphore::signal() const {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    ++state_->value;
  }
  // The notification is sent after the lock is released, so the woken waiter does not at once
  // block on the mutex.
  state_->cv.notify_one();
}

void Semaphore::wait() const {
  std::unique_lock<std::mutex> lock(state_->mu);
  state_->cv.wait(lock, [this] { return state_->value > 0; });
  --state_->value;
}

bool Semaphore::waitFor(double realSeconds) const {
  using namespace std::chrono;
  auto timeout = duration_cast<steady_clock::duration>(
      duration<double>(std::clamp(realSeconds, 0.0, kMaxWaitSeconds)));
  std::unique_lock<std::mutex> lock(state_->mu);
  if (!state_->cv.wait_for(lock, timeout, [this] { return state_->value > 0; })) return false;
  --state_->value;
  return true;
}

}  // namespace base
