/*
 * Runs a fixed set of worker threads over two FIFO deques guarded by one mutex. dispatch appends
 * under the lock and wakes one worker, and each worker takes from high_ before normal_. The
 * destructor sets stopping_ and wakes all workers, which exit only once both deques are empty.
 */
#include "platform/base/global_queue.h"

#include <algorithm>

namespace base {
namespace {

constexpr size_t kMinSharedThreads = 4;
constexpr size_t kMaxSharedThreads = 8;

}  // namespace

GlobalQueue& GlobalQueue::shared() {
  // Clamped to 4..8 threads, so a hardware_concurrency of 0 also gives 4. The pool is never
  // deleted, so its destructor never runs.
  static GlobalQueue* pool = new GlobalQueue(std::clamp<size_t>(
      std::thread::hardware_concurrency(), kMinSharedThreads, kMaxSharedThreads));
  return *pool;
}

GlobalQueue::GlobalQueue(size_t threads) {
  threads = std::max<size_t>(threads, 1);
  workers_.reserve(threads);
  for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

GlobalQueue::~GlobalQueue() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void GlobalQueue::dispatch(QueuePriority priority, Task task) {
  if (!task) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    (priority == QueuePriority::kHigh ? high_ : normal_).push_back(std::move(task));
  }
  cv_.notify_one();
}

void GlobalQueue::workerLoop() {
  while (true) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !high_.empty() || !normal_.empty(); });
      auto& queue = !high_.empty() ? high_ : normal_;
      if (queue.empty()) return;  // stopping, nothing left
      task = std::move(queue.front());
      queue.pop_front();
    }
    task();
  }
}

}  // namespace base
