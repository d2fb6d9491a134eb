// A queue to hand a task to: the main run loop, or the global pool at a priority. A small value
// type, copied freely; used where a caller names the queue a callback must run on (for instance
// a dispatch group's notify). Thread-safe.
#pragma once

#include "platform/base/global_queue.h"
#include "platform/base/run_loop.h"

namespace base {

class DispatchQueue {
 public:
  static DispatchQueue main() { return DispatchQueue(true, QueuePriority::kDefault); }
  static DispatchQueue global(QueuePriority priority = QueuePriority::kDefault) {
    return DispatchQueue(false, priority);
  }

  // Runs `task` later on this queue.
  void async(Task task) const {
    if (main_) {
      dispatchMain(std::move(task));
    } else {
      dispatchGlobal(priority_, std::move(task));
    }
  }

  bool isMain() const { return main_; }
  QueuePriority priority() const { return priority_; }

 private:
  DispatchQueue(bool main, QueuePriority priority) : main_(main), priority_(priority) {}

  bool main_;
  QueuePriority priority_;
};

}  // namespace base
