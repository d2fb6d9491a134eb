// Message times read on the device zone's clock, whatever zone the machine runs in.

#include "platform/kits/messaging/time_text.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/settings.h"

namespace kits::messaging {
namespace {

// Runs the process on another zone's clock (TZ) for one test.
class ProcessZone {
 public:
  explicit ProcessZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ProcessZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(MessageTimeTextTest, ReadsTheDeviceZoneNotTheMachines) {
  struct {
    const char* deviceZone;
    double now;
    double time;
    std::string expected;
  } cases[] = {
      // 2024-03-02 12:00 in Shanghai; 01:30 there is 17:30 the day before in GMT.
      {"Asia/Shanghai", 1709352000, 1709314200, "01:30"},
      // The day before in Shanghai, the same day in GMT.
      {"Asia/Shanghai", 1709352000, 1709307000, "3月1日 23:30"},
      // 2024-01-01 01:00 in Shanghai (still 2023 in GMT): 00:30 that night is today.
      {"Asia/Shanghai", 1704042000, 1704040200, "00:30"},
      {"Asia/Shanghai", 1704042000, 1704036600, "2023年12月31日 23:30"},
      // West of GMT: 2024-03-01 20:00 in New York is 01:00 on March 2 in GMT.
      {"America/New_York", 1709341200, 1709337600, "19:00"},
  };
  ProcessZone machine("UTC");
  auto clock = base::testing::installManualClock();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    base::Settings::shared().set("device.time_zone", c.deviceZone);
    clock->setWall(c.now);
    EXPECT_EQ(messageTimeText(c.time), c.expected);
  }
  base::Settings::shared().unset("device.time_zone");
  base::testing::restoreRealClock();
}

}  // namespace
}  // namespace kits::messaging
