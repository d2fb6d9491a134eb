// A dispatch group: counts outstanding work items and, once the count falls to zero, runs the
// tasks waiting on it (notify) on the queues they named. Several image uploads at once, or a
// batch of member removals, report completion through one.
//
// DispatchGroup is a handle: copies share one group, so a copy can be captured by the tasks
// that leave it. Thread-safe.
#pragma once

#include <memory>

#include "platform/base/dispatch_queue.h"

namespace base {

class DispatchGroup {
 public:
  DispatchGroup();

  // One more outstanding work item.
  void enter() const;
  // One item done. A leave() without a matching enter() is logged and ignored.
  void leave() const;
  // Runs `task` on `queue` once no item is outstanding: at once when none is now, otherwise
  // when the last leave() happens. Each notify runs once.
  void notify(const DispatchQueue& queue, Task task) const;
  // Runs `task` on `queue` as one item of the group.
  void async(const DispatchQueue& queue, Task task) const;

  // Items outstanding now (tests).
  long outstanding() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace base
