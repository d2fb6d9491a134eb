/*
 * Checks that UsageStatistics appends each call as an event to its recorded log, in call order and
 * stamped with the manual clock's time. It also checks that a simulated relaunch clears the
 * started state and the signed-in user while leaving the log in place.
 */
#include "platform/kits/statistics/usage_statistics.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/driving/base/relaunch.h"

namespace kits {
namespace {

TEST(UsageStatisticsTest, EventsAreAppendedToTheLogInOrder) {
  // With the clock fixed, every event's time is exactly 1700000000.0.
  base::testing::installManualClock(1700000000.0);
  auto& statistics = UsageStatistics::shared();
  statistics.setEncryptionEnabled(true);
  statistics.setAppVersion("2.3.1");
  statistics.start("app-key", 1, "");
  statistics.beginPage("LoginPage");
  statistics.signIn("10086");
  statistics.endPage("LoginPage");
  statistics.signOff();

  EXPECT_TRUE(statistics.isStarted());
  // signOff clears the user, yet the sign_off event checked below still carries the id that had
  // signed in.
  EXPECT_EQ(statistics.signedInUser(), "");
  base::Value events = UsageStatistics::recordedEvents();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], (base::Value{{"event", "start"},
                                    {"appKey", "app-key"},
                                    {"policy", 1},
                                    {"channelId", ""},
                                    {"appVersion", "2.3.1"},
                                    {"encrypted", true},
                                    {"time", 1700000000.0}}));
  EXPECT_EQ(events[1]["page"], "LoginPage");
  EXPECT_EQ(events[2]["event"], "sign_in");
  EXPECT_EQ(events[2]["userId"], "10086");
  EXPECT_EQ(events[3]["event"], "page_end");
  EXPECT_EQ(events[4],
            (base::Value{{"event", "sign_off"}, {"userId", "10086"}, {"time", 1700000000.0}}));
}

TEST(UsageStatisticsTest, ARelaunchForgetsTheSessionButKeepsTheLog) {
  auto& statistics = UsageStatistics::shared();
  statistics.start("app-key", 1, "");
  statistics.signIn("7");
  base::driving::simulateRelaunch();
  EXPECT_FALSE(statistics.isStarted());
  EXPECT_EQ(statistics.signedInUser(), "");
  statistics.beginPage("SelfPage");
  // A count of three means the log still holds what was recorded before the relaunch.
  EXPECT_EQ(UsageStatistics::recordedEvents().size(), 3u);
}

}  // namespace
}  // namespace kits
