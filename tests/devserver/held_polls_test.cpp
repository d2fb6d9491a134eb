// The relay's held polls on a clock of the test's: a session's older poll is answered at once a
// few times in a row, then held on to the end of its hold, so one session's polls settle.
#include "devserver/held_polls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace devserver {
namespace {

using Clock = HeldPolls::Clock;

class NoReply : public HttpServer::Reply {
 public:
  void send(HttpServer::Response) override {}
  void onGone(std::function<void()>) override {}
};

class HeldPollsTest : public ::testing::Test {
 protected:
  // A poll of bob's session held until an hour after `now`.
  HeldPolls::Poll poll(int after = 0) {
    return HeldPolls::Poll{"bob-session", "bob", after, now + std::chrono::hours(1),
                           std::make_shared<NoReply>()};
  }
  // The cursors of the polls `answerOf` offers bob, all left waiting.
  std::vector<int64_t> offeredToBob() {
    std::vector<int64_t> offered;
    polls.answerOf("bob", [&](HeldPolls::Poll& p) {
      offered.push_back(p.after);
      return false;
    });
    return offered;
  }

  HeldPolls polls;
  Clock::time_point now = Clock::now();
};

TEST_F(HeldPollsTest, ASessionReplacingItsPollsAgainAndAgainSettlesWithEveryPollHeld) {
  // Two connections, each polling again as soon as it is answered: a few answers at once.
  ASSERT_FALSE(polls.hold(poll(0), now));
  int cursor = 0;
  for (int i = 0; i < static_cast<int>(HeldPolls::kAnsweredAtOnce); ++i) {
    auto older = polls.hold(poll(++cursor), now);
    ASSERT_TRUE(older) << i;
    EXPECT_EQ(older->after, cursor - 1);
  }
  // Then the older one is held on, and only the newest is offered changes.
  EXPECT_FALSE(polls.hold(poll(++cursor), now));
  EXPECT_EQ(polls.size(), 2u);
  EXPECT_EQ(offeredToBob(), std::vector<int64_t>{cursor});
  // However many connections poll meanwhile.
  HeldPolls::Poll third = poll(++cursor);
  const HttpServer::Reply* thirdReply = third.reply.get();
  EXPECT_FALSE(polls.hold(std::move(third), now));
  EXPECT_FALSE(polls.hold(poll(++cursor), now));
  EXPECT_EQ(polls.size(), 4u);
  EXPECT_EQ(offeredToBob(), std::vector<int64_t>{cursor});

  // A poll held on is dropped when its client goes, like any.
  EXPECT_TRUE(polls.drop(thirdReply));
  EXPECT_FALSE(polls.drop(thirdReply));
  EXPECT_EQ(polls.size(), 3u);

  // A second on, one more is answered at once.
  now += std::chrono::seconds(1);
  auto older = polls.hold(poll(++cursor), now);
  ASSERT_TRUE(older);
  EXPECT_EQ(older->after, cursor - 1);
  EXPECT_FALSE(polls.hold(poll(++cursor), now));

  // Those held on are answered at the end of their hold, with the rest.
  std::vector<int64_t> expired;
  polls.expire(now + std::chrono::hours(2), [&](HeldPolls::Poll& p) {
    expired.push_back(p.after);
    return true;
  });
  EXPECT_EQ(expired.size(), 4u);
  EXPECT_EQ(polls.size(), 0u);
  EXPECT_TRUE(offeredToBob().empty());
}

TEST_F(HeldPollsTest, EachSessionCountsItsOwnAndAFreshOneStartsWithAFullAllowance) {
  auto other = [&] {
    return HeldPolls::Poll{"dave-session", "dave", 0, now + std::chrono::hours(1),
                           std::make_shared<NoReply>()};
  };
  ASSERT_FALSE(polls.hold(poll(), now));
  for (int i = 0; i < static_cast<int>(HeldPolls::kAnsweredAtOnce); ++i) {
    ASSERT_TRUE(polls.hold(poll(), now));
  }
  ASSERT_FALSE(polls.hold(poll(), now));
  // Dave's session is not held back by bob's.
  ASSERT_FALSE(polls.hold(other(), now));
  EXPECT_TRUE(polls.hold(other(), now));
  // Once all of bob's are answered his session starts over.
  polls.clear([](HeldPolls::Poll&) { return true; });
  ASSERT_FALSE(polls.hold(poll(), now));
  EXPECT_TRUE(polls.hold(poll(), now));
}

}  // namespace
}  // namespace devserver
