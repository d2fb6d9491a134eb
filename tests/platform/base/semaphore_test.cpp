/*
 * Checks a counting semaphore. Each wait uses one count, and a time-out runs in real time even
 * with a manual clock installed. Copies captured in different tasks must act on the same count.
 */
#include "platform/base/semaphore.h"

#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/global_queue.h"
#include "platform/base/run_loop.h"

namespace base {
namespace {

TEST(SemaphoreTest, CountsSignalsAndTimesOutInRealTime) {
  testing::installManualClock();  // the time-out ignores it
  Semaphore s(2);
  EXPECT_TRUE(s.waitFor(0));
  EXPECT_TRUE(s.waitFor(0));
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(s.waitFor(0.05));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  s.signal();
  EXPECT_TRUE(s.waitFor(0));
  // A negative starting count leaves nothing for an immediate wait.
  EXPECT_FALSE(Semaphore(-3).waitFor(0));
}

// The single-upload shape: a pool thread blocks until main answers, then posts back.
TEST(SemaphoreTest, PoolThreadWaitsForAnAnswerFromMain) {
  Semaphore answered;
  std::atomic<bool> asked{false};
  bool resultOnMain = false;
  dispatchGlobal([&, answered] {
    asked = true;
    answered.wait();
    dispatchMain([&] { resultOnMain = isMainThread(); });
  });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return asked.load(); }));
  // The answer is sent only once the pool thread has asked; a signal that comes before its wait is
  // still counted.
  dispatchMain([answered] { answered.signal(); });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return resultOnMain; }));
}

}  // namespace
}  // namespace base
