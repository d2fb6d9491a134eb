/*
 * Tests the shared global pool and a private pool for concurrency, priority order and
 * dispatchOnce. Semaphores are captured by copy, so the copies must share one count for their
 * signals to reach the waiter.
 */
#include "platform/base/global_queue.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/once.h"
#include "platform/base/semaphore.h"

namespace base {
namespace {

// Far beyond any scheduling delay: only a task that never runs reaches it.
constexpr double kGuard = 60;

TEST(GlobalQueueTest, SharedPoolRunsFourBlockingTasksAtOnce) {
  EXPECT_GE(GlobalQueue::shared().threadCount(), 4u);
  Semaphore arrived, go;
  for (int i = 0; i < 4; ++i) {
    dispatchGlobal([=] {
      arrived.signal();
      go.waitFor(kGuard);
    });
  }
  int together = 0;
  // All four tasks arrive only if four of them hold threads at the same time. go is signalled only
  // after counting, so each task stays blocked until then.
  for (int i = 0; i < 4; ++i) together += arrived.waitFor(kGuard) ? 1 : 0;
  for (int i = 0; i < 4; ++i) go.signal();
  EXPECT_EQ(together, 4);
}

TEST(GlobalQueueTest, HighPriorityTasksStartBeforeDefaultOnes) {
  std::mutex mu;
  std::vector<std::string> order;
  auto record = [&](std::string what) {
    return [&, what] {
      std::lock_guard<std::mutex> lock(mu);
      order.push_back(what);
    };
  };
  {
    // With one thread, the blocking task holds it while the four records queue up. On release the
    // high-priority ones run first, and each priority keeps its dispatch order.
    GlobalQueue pool(1);
    Semaphore started, release;
    pool.dispatch(QueuePriority::kDefault, [=] {
      started.signal();
      release.wait();
    });
    ASSERT_TRUE(started.waitFor(kGuard));
    pool.dispatch(QueuePriority::kDefault, record("d1"));
    pool.dispatch(QueuePriority::kHigh, record("h1"));
    pool.dispatch(QueuePriority::kDefault, record("d2"));
    pool.dispatch(QueuePriority::kHigh, record("h2"));
    release.signal();
  }  // the destructor runs what is queued
  EXPECT_EQ(order, (std::vector<std::string>{"h1", "h2", "d1", "d2"}));
}

TEST(GlobalQueueTest, DispatchOnceRunsOnceForConcurrentCallers) {
  OnceFlag once;
  std::atomic<int> runs{0};
  std::atomic<int> sawDone{0};
  std::atomic<bool> done{false};
  Semaphore finished;
  for (int i = 0; i < 16; ++i) {
    dispatchGlobal([&, finished] {
      dispatchOnce(once, [&] {
        ++runs;
        done = true;
      });
      // Every caller sees done, so dispatchOnce makes the other callers wait until the single run
      // has finished instead of returning early.
      if (done) ++sawDone;
      finished.signal();
    });
  }
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(finished.waitFor(kGuard));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sawDone, 16);
}

}  // namespace
}  // namespace base
