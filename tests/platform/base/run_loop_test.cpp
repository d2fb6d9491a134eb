#include "platform/base/run_loop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/driving/base/thread_usage.h"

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
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
  worker.join();
}

TEST(RunLoopTest, RunUntilTimesOutInRealTimeUnderAManualClock) {
  testing::installManualClock();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.05));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
}

// True while thread `tid` of this process sleeps (state S), as a loop waiting for work does.
bool threadSleeps(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The state follows the parenthesised name, which may itself hold spaces.
  size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// A timer at the page's limit for a wait, which ends the loop's run: only a loop that slept
// through a wake-up meets it, and the test then fails by name.
class Guard {
 public:
  Guard()
      : timer_(Timer::scheduled(60, false, [this](Timer&) {
          met_ = true;
          RunLoop::main().quit();
        })) {}
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  ~Guard() { timer_->invalidate(); }
  bool met() const { return met_; }

 private:
  bool met_ = false;
  std::shared_ptr<Timer> timer_;
};

TEST(RunLoopTest, APostFromAnotherThreadWakesAWaitingLoop) {
  const pid_t mainTid = gettid();
  std::thread worker([mainTid] {
    // Posts only once the loop is asleep, where a lost wake-up would leave it.
    while (!threadSleeps(mainTid)) std::this_thread::yield();
    dispatchMain([] { RunLoop::main().quit(); });
  });
  // run() never looks again on its own: only the post's wake-up, or the guard, ends the wait.
  Guard guard;
  RunLoop::main().run();
  worker.join();
  EXPECT_FALSE(guard.met()) << "the loop slept through the post";
}

TEST(RunLoopTest, RunUntilEventSleepsUntilTheNextTimerWithoutLookingInBetween) {
  bool fired = false;
  dispatchAfter(0.5, [&] { fired = true; });
  long before = base::driving::voluntarySwitches();
  ASSERT_TRUE(RunLoop::main().runUntilEvent([&] { return fired; }));
  // One sleep for the timer, with room for a stray wake-up; a look every 50 ms makes ten.
  EXPECT_LE(base::driving::voluntarySwitches() - before, 3);
}

TEST(RunLoopTest, RunUntilEventWakesForEachPostMadeWhileItSleeps) {
  const pid_t mainTid = gettid();
  for (int round = 0; round < 20; ++round) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      // Posts only once the loop is asleep, where a lost wake-up would leave it.
      while (!threadSleeps(mainTid)) std::this_thread::yield();
      dispatchMain([&] { done = true; });
    });
    Guard guard;
    RunLoop::main().runUntilEvent([&] { return done.load() || guard.met(); });
    worker.join();
    ASSERT_FALSE(guard.met()) << "the loop slept through the post of round " << round;
    ASSERT_TRUE(done);
  }
}

// An eventfd made readable by another thread.
struct Signal {
  Signal() : fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~Signal() { close(fd); }
  void raise() const {
    uint64_t one = 1;
    ASSERT_EQ(write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  }
  void consume() const {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
  }
  int fd;
};

TEST(RunLoopTest, AWatchedDescriptorsReadinessRunsItsCallbackOnTheMainLoop) {
  Signal signal;
  std::vector<uint32_t> seen;
  bool onMain = true;
  auto watch = RunLoop::main().watch(signal.fd, RunLoop::kReadable, [&](uint32_t ready) {
    onMain = onMain && isMainThread();
    seen.push_back(ready);
    signal.consume();
  });
  ASSERT_TRUE(watch->isActive());
  RunLoop::main().runPending();
  EXPECT_TRUE(seen.empty()) << "not ready yet";

  const pid_t mainTid = gettid();
  std::thread worker([&] {
    // Raised while the loop waits, so the watch itself must wake it.
    while (!threadSleeps(mainTid)) std::this_thread::yield();
    signal.raise();
  });
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return !seen.empty(); }));
  worker.join();
  EXPECT_EQ(seen, (std::vector<uint32_t>{RunLoop::kReadable}));
  EXPECT_TRUE(onMain);

  // Level-triggered: ready again, called again; consumed, not called.
  signal.raise();
  RunLoop::main().runPending();
  RunLoop::main().runPending();
  EXPECT_EQ(seen.size(), 2u);
  watch->cancel();
}

TEST(RunLoopTest, ACancelledWatchNeverRuns) {
  Signal first, second;
  int firstCalls = 0, secondCalls = 0;
  std::shared_ptr<Watch> secondWatch;
  // Both are ready on the same turn; whichever runs first cancels the other.
  auto firstWatch = RunLoop::main().watch(first.fd, RunLoop::kReadable, [&](uint32_t) {
    ++firstCalls;
    first.consume();
    secondWatch->cancel();
  });
  secondWatch = RunLoop::main().watch(second.fd, RunLoop::kReadable, [&](uint32_t) {
    ++secondCalls;
    second.consume();
    firstWatch->cancel();
  });
  first.raise();
  second.raise();
  RunLoop::main().runPending();
  EXPECT_EQ(firstCalls + secondCalls, 1);
  EXPECT_NE(firstWatch->isActive(), secondWatch->isActive());
  firstWatch->cancel();
  secondWatch->cancel();

  // Cancelled while ready, before any pump.
  Signal third;
  int thirdCalls = 0;
  auto thirdWatch =
      RunLoop::main().watch(third.fd, RunLoop::kReadable, [&](uint32_t) { ++thirdCalls; });
  third.raise();
  thirdWatch->cancel();
  thirdWatch->cancel();
  RunLoop::main().runPending();
  EXPECT_EQ(thirdCalls, 0);
}

TEST(RunLoopTest, AWatchWaitsForWhatItWasLastSetTo) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int writable = 0;
  int readable = 0;
  auto watch = RunLoop::main().watch(fds[1], RunLoop::kWritable, [&](uint32_t ready) {
    if (ready & RunLoop::kWritable) ++writable;
    if (ready & RunLoop::kReadable) ++readable;
  });
  RunLoop::main().runPending();
  EXPECT_EQ(writable, 1) << "an empty pipe is writable";

  // Waiting to read on the write end: never ready, so never called.
  EXPECT_TRUE(watch->setEvents(RunLoop::kReadable));
  RunLoop::main().runPending();
  EXPECT_EQ(writable, 1);
  EXPECT_EQ(readable, 0);
  EXPECT_TRUE(watch->setEvents(RunLoop::kWritable));
  RunLoop::main().runPending();
  EXPECT_EQ(writable, 2);

  watch->cancel();
  EXPECT_FALSE(watch->setEvents(RunLoop::kWritable));
  RunLoop::main().runPending();
  EXPECT_EQ(writable, 2);
  close(fds[0]);
  close(fds[1]);
}

TEST(RunLoopTest, AWatchOfABadDescriptorIsInactive) {
  auto watch = RunLoop::main().watch(-1, RunLoop::kReadable, [](uint32_t) {});
  EXPECT_FALSE(watch->isActive());
  watch->cancel();
}

TEST(RunLoopTest, ADelayedTaskWakesAWaitingLoopOnTime) {
  // A loop that slept past its nearest task (to the later one, to a whole second, or for
  // good) would run the later task first; how late a loaded machine wakes it is no measure.
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  auto ran = std::make_shared<std::vector<std::string>>();
  auto ranAt = std::make_shared<Clock::time_point>();
  dispatchAfter(1, [ran] {
    ran->push_back("later");
    RunLoop::main().quit();
  });
  dispatchAfter(0.02, [ran, ranAt] {
    *ranAt = Clock::now();
    ran->push_back("nearest");
    RunLoop::main().quit();
  });
  RunLoop::main().run();
  EXPECT_EQ(*ran, std::vector<std::string>{"nearest"});
  EXPECT_GE(*ranAt - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace base
