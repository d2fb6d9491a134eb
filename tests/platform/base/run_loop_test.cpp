#include "platform/base/run_loop.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"

namespace base {
namespace {

TEST(RunLoopTest, RunsPostedTasksInOrderIncludingTasksTheyPost) {
  std::vector<int> order;
  dispatchMain([&] {
    order.push_back(1);
    dispatchMain([&] { order.push_back(3); });
  });
  dispatchMain([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  RunLoop::main().runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RunLoopTest, DelayedTasksFollowTheManualClock) {
  auto clock = testing::installManualClock();
  std::vector<int> order;
  dispatchAfter(2.5, [&] { order.push_back(25); });
  dispatchAfter(1.0, [&] { order.push_back(10); });
  dispatchAfter(1.0, [&] { order.push_back(11); });
  RunLoop::main().runPending();
  EXPECT_TRUE(order.empty());
  clock->advance(1.0);
  RunLoop::main().runPending();
  EXPECT_EQ(order, (std::vector<int>{10, 11}));
  clock->advance(1.49);
  RunLoop::main().runPending();
  EXPECT_EQ(order.size(), 2u);
  clock->advance(0.01);
  RunLoop::main().runPending();
  EXPECT_EQ(order, (std::vector<int>{10, 11, 25}));
}

TEST(RunLoopTest, RepeatingTimerInvalidatedInsideItsCallback) {
  auto clock = testing::installManualClock();
  int fired = 0;
  auto timer = Timer::scheduled(1.0, true, [&](Timer& t) {
    if (++fired == 3) t.invalidate();
  });
  for (int i = 0; i < 5; ++i) {
    clock->advance(1.0);
    RunLoop::main().runPending();
  }
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());
}

TEST(RunLoopTest, OneShotTimerFiresOnceAndCanBeInvalidatedBefore) {
  auto clock = testing::installManualClock();
  int a = 0, b = 0;
  auto ta = Timer::scheduled(0.5, false, [&](Timer&) { ++a; });
  auto tb = Timer::scheduled(0.5, false, [&](Timer&) { ++b; });
  tb->invalidate();
  clock->advance(10);
  RunLoop::main().runPending();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(ta->isValid());
}

TEST(RunLoopTest, RunUntilSeesTasksPostedFromOtherThreads) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    EXPECT_FALSE(isMainThread());
    dispatchMain([&] {
      EXPECT_TRUE(isMainThread());
      done = true;
    });
  });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 5.0));
  worker.join();
}

TEST(RunLoopTest, RunUntilTimesOutInRealTimeUnderAManualClock) {
  testing::installManualClock();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.05));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
}

}  // namespace
}  // namespace base
