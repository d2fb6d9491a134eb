// The global concurrent queue: a pool of worker threads for background work (image compression,
// uploads, contacts work, reading emoticon packs). High-priority tasks are taken before
// default-priority ones; within a priority, tasks start in the order they were dispatched.
//
// The shared pool has at least four threads whatever the core count. A task that blocks holds
// its thread, so work a pooled task waits for must not itself need a pool thread that may all
// be taken (answers on main, or on a thread of their own, are fine). Thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/run_loop.h"

namespace base {

enum class QueuePriority { kDefault, kHigh };

class GlobalQueue {
 public:
  // The process-wide pool. Never destroyed.
  static GlobalQueue& shared();

  // A pool of its own with `threads` workers (at least one). Tests use small pools; the
  // destructor runs the tasks already queued, then joins the workers.
  explicit GlobalQueue(size_t threads);
  ~GlobalQueue();

  GlobalQueue(const GlobalQueue&) = delete;
  GlobalQueue& operator=(const GlobalQueue&) = delete;

  void dispatch(QueuePriority priority, Task task);

  size_t threadCount() const { return workers_.size(); }

 private:
  void workerLoop();

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Task> high_;
  std::deque<Task> normal_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Shorthands for the shared pool.
inline void dispatchGlobal(QueuePriority priority, Task task) {
  GlobalQueue::shared().dispatch(priority, std::move(task));
}
inline void dispatchGlobal(Task task) {
  GlobalQueue::shared().dispatch(QueuePriority::kDefault, std::move(task));
}

}  // namespace base
