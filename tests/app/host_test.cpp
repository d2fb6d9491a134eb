#include "app/host.h"

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/driving/base/thread_usage.h"

namespace client {
namespace {

TEST(HeadlessHostTest, SleepsUntilItsNextTimerWithoutLookingInBetween) {
  HeadlessHost host;
  bool fired = false;
  base::dispatchAfter(0.5, [&] { fired = true; });
  long before = base::driving::voluntarySwitches();
  ASSERT_TRUE(host.runUntil([&] { return fired; }, 60));
  // One sleep for the timer, with room for a stray wake-up; a look every 50 ms makes ten.
  EXPECT_LE(base::driving::voluntarySwitches() - before, 3);
}

// What `done` reads may change on other threads (the requests in flight, say): the answer is the
// look that ended the wait, not another one after it.
TEST(HeadlessHostTest, AnswersWithTheLookThatEndedTheWait) {
  HeadlessHost host;
  int looks = 0;
  EXPECT_TRUE(host.runUntil([&] { return ++looks == 1; }, 60));
  EXPECT_EQ(looks, 1);
}

}  // namespace
}  // namespace client
