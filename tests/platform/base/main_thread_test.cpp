/*
 * Tests that the main run loop aborts when pumped from another thread, in builds with thread
 * checks.
 */
#include "platform/base/main_thread.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(MainThreadCheckDeathTest, PumpingTheMainLoopFromAnotherThreadAborts) {
#if TVL_THREAD_CHECKS
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { base::RunLoop::main().runPending(); }).join(),
               "runPending called off the main thread");
#else
  GTEST_SKIP() << "thread checks are compiled in the sanitizer build only";
#endif
}

}  // namespace
