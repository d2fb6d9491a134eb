/*
 * Every handle copy shares one State with the count and waiting tasks under its mutex; tasks reach
 * their queues only after the lock is released.
 */
#include "platform/base/dispatch_group.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/log_sink.h"

namespace base {

struct DispatchGroup::State {
  std::mutex mu;
  long count = 0;
  std::vector<std::pair<DispatchQueue, Task>> waiting;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::enter() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  ++state_->count;
}

void DispatchGroup::leave() const {
  std::vector<std::pair<DispatchQueue, Task>> due;
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    if (state_->count == 0) {
      logWarning("dispatch group: leave() without enter(), ignored");
      return;
    }
    // Swapping empties the list under the lock, so only the leave that reaches zero dispatches
    // each waiting task.
    if (--state_->count == 0) due.swap(state_->waiting);
  }
  for (auto& [queue, task] : due) queue.async(std::move(task));
}

void DispatchGroup::notify(const DispatchQueue& queue, Task task) const {
  {
    std::lock_guard<std::mutex> lock(state_->mu);
    // Check and queue share one lock, so a concurrent last leave() either takes this task or
    // already made the count zero.
    if (state_->count > 0) {
      state_->waiting.emplace_back(queue, std::move(task));
      return;
    }
  }
  queue.async(std::move(task));
}

void DispatchGroup::async(const DispatchQueue& queue, Task task) const {
  // Entering before dispatch keeps notify from firing early; leave() runs even for an empty task.
  enter();
  queue.async([group = *this, task = std::move(task)] {
    if (task) task();
    group.leave();
  });
}

long DispatchGroup::outstanding() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->count;
}

}  // namespace base
