#include "app/host.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"

namespace client {
namespace {

long voluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

TEST(HeadlessHostTest, SleepsUntilItsNextTimerWithoutLookingInBetween) {
  HeadlessHost host;
  bool fired = false;
  base::dispatchAfter(0.5, [&] { fired = true; });
  long before = voluntarySwitches();
  ASSERT_TRUE(host.runUntil([&] { return fired; }, 30));
  // One sleep for the timer, with room for a stray wake-up; a look every 50 ms makes ten.
  EXPECT_LE(voluntarySwitches() - before, 3);
}

}  // namespace
}  // namespace client
