/*
 * Tests DispatchGroup, where work added with async or enter/leave is counted and a notify block is
 * posted to its queue once the count reaches zero. The tests pump RunLoop::main() themselves, so a
 * main-queue notify runs only inside runUntil or runPending.
 */
#include "platform/base/dispatch_group.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"

namespace base {
namespace {

TEST(DispatchGroupTest, NotifyRunsOnItsQueueAfterEveryItem) {
  for (bool onMain : {true, false}) {
    SCOPED_TRACE(onMain ? "notify on main" : "notify on the global queue");
    DispatchGroup group;
    std::mutex mu;
    std::vector<int> results;
    for (int i = 0; i < 10; ++i) {
      // The varied sleeps make the items finish out of order, so the count that notify sees shows
      // it waited for all of them.
      group.async(DispatchQueue::global(), [&, i] {
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
        std::lock_guard<std::mutex> lock(mu);
        results.push_back(i);
      });
    }
    std::atomic<bool> notified{false};
    std::atomic<bool> ranOnMain{false};
    size_t seen = 0;
    auto queue = onMain ? DispatchQueue::main() : DispatchQueue::global(QueuePriority::kHigh);
    group.notify(queue, [&] {
      {
        std::lock_guard<std::mutex> lock(mu);
        seen = results.size();
      }
      ranOnMain = isMainThread();
      notified = true;
    });
    // The main loop is pumped even when notify targets the global queue, because runUntil is how
    // the test waits for the flag.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return notified.load(); }));
    EXPECT_EQ(seen, 10u);
    EXPECT_EQ(ranOnMain, onMain);
    EXPECT_EQ(group.outstanding(), 0);
  }
}

TEST(DispatchGroupTest, EnterLeaveAcrossThreadsAndUnbalancedLeave) {
  DispatchGroup group;
  int notified = 0;
  group.notify(DispatchQueue::main(), [&] { ++notified; });  // nothing outstanding: next turn
  EXPECT_EQ(notified, 0);
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 1);

  group.enter();
  group.enter();
  group.notify(DispatchQueue::main(), [&] { ++notified; });
  // The thread gets a copy of the group, and its leave still lowers the original's count, so
  // copies share one counter.
  std::thread([group] { group.leave(); }).join();
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 1);
  std::thread([group] { group.leave(); }).join();
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 2);

  group.leave();  // unbalanced: ignored, the count stays at zero
  EXPECT_EQ(group.outstanding(), 0);
  group.enter();
  group.notify(DispatchQueue::main(), [&] { ++notified; });
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 2);
  group.leave();
  RunLoop::main().runPending();
  EXPECT_EQ(notified, 3);
}

}  // namespace
}  // namespace base
