/*
 * Checks date formatting and parsing for times given as seconds since 1970 as doubles, with
 * patterns, zones and locales. Fixed moments are formatted and parsed and compared with known text
 * and numbers. The tests cover the device zone taken from settings, zone midnights,
 * daylight-saving gaps and overlaps, two threads at once, text that is not a date, and extreme or
 * NaN times. TimeZone::partsAt serves as the reference calendar for a long sweep of moments across
 * three zones.
 */
#include "platform/base/date_format.h"

#include <cmath>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/settings.h"

namespace base {
namespace {

// 2024-03-01 23:30:15.250 GMT, a Friday; 2024-03-02 07:30:15 in Shanghai, a Saturday.
constexpr double kMoment = 1709335815.25;

// value() throws if the name is unknown, which fails the calling test.
TimeZone zone(const char* name) {
  return TimeZone::named(name).value();
}

TEST(DateFormatTest, FormatsFixedPatternsInGmtAndTheDevicesZone) {
  TimeZone gmt = TimeZone::gmt();
  TimeZone device = TimeZone::device();
  // The test environment's device zone is Shanghai, eight hours ahead, so kMoment already falls on
  // Saturday 2024-03-02 there.
  EXPECT_EQ(device.name(), "Asia/Shanghai");
  struct {
    std::string pattern;
    TimeZone zone;
    DateLocale locale;
    std::string expected;
  } cases[] = {
      {"yyyy-MM-dd", gmt, DateLocale::kPosix, "2024-03-01"},
      {"yyyy-MM-dd", device, DateLocale::kPosix, "2024-03-02"},
      {"yyyy-MM-dd HH:mm", gmt, DateLocale::kPosix, "2024-03-01 23:30"},
      {"yyyy-MM-dd HH:mm:ss", device, DateLocale::kPosix, "2024-03-02 07:30:15"},
      {"MM-dd", gmt, DateLocale::kPosix, "03-01"},
      {"HH:mm", device, DateLocale::kPosix, "07:30"},
      {"yyyy年MM月dd日", device, DateLocale::kPosix, "2024年03月02日"},
      {"M月d日", device, DateLocale::kPosix, "3月2日"},
      {"yyyyMMddHHmmss", gmt, DateLocale::kPosix, "20240301233015"},
      {"yyyy-MM-dd HH:mm:ss.SSS", gmt, DateLocale::kPosix, "2024-03-01 23:30:15.250"},
      {"EEEE", device, DateLocale::kChinese, "星期六"},
      {"E", device, DateLocale::kChinese, "周六"},
      {"EEEE", gmt, DateLocale::kPosix, "Friday"},
      {"EEE, d MMM yy", gmt, DateLocale::kPosix, "Fri, 1 Mar 24"},
      {"h:mm a", gmt, DateLocale::kPosix, "11:30 PM"},
      {"ah:mm", device, DateLocale::kChinese, "上午7:30"},
      {"MMMM", gmt, DateLocale::kChinese, "三月"},
      {"Z|ZZZZ|ZZZZZ", device, DateLocale::kPosix, "+0800|GMT+08:00|+08:00"},
      {"'at' HH 'o''clock'", gmt, DateLocale::kPosix, "at 23 o'clock"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDate(kMoment, c.pattern, c.zone, c.locale), c.expected) << c.pattern;
  }
  // dateDescription uses GMT with a numeric offset and drops the milliseconds: .250 does not
  // appear.
  EXPECT_EQ(dateDescription(kMoment), "2024-03-01 23:30:15 +0000");
  EXPECT_EQ(dateDescription(kMoment).substr(0, 16), "2024-03-01 23:30");
}

TEST(DateFormatTest, DeviceZoneComesFromTheSettingsNotTheProcess) {
  // On 2024-03-01 New York is on EST, five hours behind, so 23:30 GMT prints as 18:30.
  Settings::shared().set("device.time_zone", "America/New_York");
  EXPECT_EQ(formatDate(kMoment, "yyyy-MM-dd HH:mm", TimeZone::device()), "2024-03-01 18:30");
  Settings::shared().set("device.time_zone", "Nowhere/Atlantis");
  // An unknown zone name in the settings makes the device zone fall back to GMT.
  EXPECT_EQ(TimeZone::device().name(), "GMT");
  // Removing the setting keeps the later tests on the default device zone.
  Settings::shared().unset("device.time_zone");
  EXPECT_FALSE(TimeZone::named("Nowhere/Atlantis").has_value());
}

TEST(DateFormatTest, DayKeysChangeAtTheZonesMidnight) {
  TimeZone shanghai = zone("Asia/Shanghai");
  // 2024-03-01 15:59:59 GMT is 23:59:59 in Shanghai; a second later it is the next day there.
  double beforeMidnight = 1709308799;
  EXPECT_EQ(formatDate(beforeMidnight, "yyyy-MM-dd", shanghai), "2024-03-01");
  EXPECT_EQ(formatDate(beforeMidnight + 1, "yyyy-MM-dd", shanghai), "2024-03-02");
  // 1709308800 is Shanghai midnight of 2024-03-02, that is 16:00 GMT on March 1; one second
  // earlier still belongs to March 1, whose midnight is 86400 seconds before.
  EXPECT_EQ(startOfDay(beforeMidnight, shanghai), 1709308800 - 86400);
  EXPECT_EQ(startOfDay(beforeMidnight + 1, shanghai), 1709308800);
  // Weekdays count from Sunday as 1, so Friday is 6, Saturday 7 and Thursday 5.
  EXPECT_EQ(weekdayOf(beforeMidnight, shanghai), 6);  // Friday
  EXPECT_EQ(weekdayOf(beforeMidnight + 1, shanghai), 7);
  EXPECT_EQ(weekdayOf(0, TimeZone::gmt()), 5);  // 1970-01-01 was a Thursday
  // 28800 seconds is the +08:00 offset.
  EXPECT_EQ(shanghai.offsetSeconds(kMoment), 28800);
  // Negative times round down to the earlier second.
  EXPECT_EQ(formatDate(-0.5, "yyyy-MM-dd HH:mm:ss.SSS", TimeZone::gmt()),
            "1969-12-31 23:59:59.500");
}

// Formatted text is kept per day and per clock value; every field must still follow the moment
// across midnights, daylight-saving changes, negative times and zones.
TEST(DateFormatTest, EveryFieldAgreesWithTheZonesCalendar) {
  const TimeZone zones[] = {TimeZone::gmt(), zone("Asia/Shanghai"), zone("America/New_York")};
  for (const TimeZone& z : zones) {
    // The step is about 1.74 million seconds plus an odd fraction, so the sweep starts before 1970
    // and lands on varied seconds and milliseconds through late 2024.
    for (double t = -90000.5; t < 1730700000; t += 1730700000 / 997.0 + 3599.123) {
      // The two other moments start near New York's March and November 2024 daylight-saving
      // changes and drift by up to about 1730 seconds with t.
      for (double moment : {t, 1710052200 + t / 1e6, 1730608200 + t / 1e6}) {
        DateParts p = z.partsAt(moment);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year,
                      p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(formatDate(moment, "yyyy-MM-dd HH:mm:ss.SSS", z), expected)
            << z.name() << " " << moment;
      }
    }
  }
  // After the sweep, the device zone and the Chinese weekday name must still be right for kMoment.
  EXPECT_EQ(formatDate(kMoment, "M月d日 EEE", TimeZone::device(), DateLocale::kChinese),
            "3月2日 周六");
  EXPECT_EQ(formatDate(kMoment, "MM-dd HH:mm", TimeZone::device()), "03-02 07:30");
  EXPECT_EQ(formatDate(kMoment, "yyyy-MM-dd HH:mm:ss Z", zone("America/New_York")),
            "2024-03-01 18:30:15 -0500");
}

TEST(DateFormatTest, ThreadsFormatAndParseOnTheirOwn) {
  std::string formatted[2];
  std::optional<double> parsed[2];
  // Both threads format and parse the same inputs at the same time; each must get exactly the
  // result a lone call gives.
  std::thread other([&] {
    formatted[1] = formatDate(kMoment, "EEEE HH:mm", TimeZone::device(), DateLocale::kChinese);
    parsed[1] = parseDate("2024-03-01 23:30", "yyyy-MM-dd HH:mm", TimeZone::gmt());
  });
  formatted[0] = formatDate(kMoment, "EEEE HH:mm", TimeZone::device(), DateLocale::kChinese);
  parsed[0] = parseDate("2024-03-01 23:30", "yyyy-MM-dd HH:mm", TimeZone::gmt());
  // The join comes before the results are read, so both slots are filled.
  other.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(formatted[i], "星期六 07:30");
    // 1709335800 is kMoment without its 15.25 seconds, as the pattern has no seconds.
    EXPECT_EQ(parsed[i], 1709335800);
  }
}

TEST(DateFormatTest, DaylightSavingGapsAndOverlaps) {
  // 1710054000 is 07:00 GMT, which is 03:00 EDT, so a missing local time maps to the moment the
  // clocks jumped to.
  TimeZone newYork = zone("America/New_York");
  // 2024-03-10 02:30 does not exist there; the clocks jumped from 02:00 EST to 03:00 EDT.
  EXPECT_EQ(parseDate("2024-03-10 02:30", "yyyy-MM-dd HH:mm", newYork), 1710054000);
  // 2024-11-03 01:30 happens twice; the earlier (EDT) one is taken.
  EXPECT_EQ(parseDate("2024-11-03 01:30", "yyyy-MM-dd HH:mm", newYork), 1730611800);
  // These offsets show the parsed moment is in EDT, and one hour later the zone is on EST.
  EXPECT_EQ(newYork.offsetSeconds(1730611800), -4 * 3600);
  EXPECT_EQ(newYork.offsetSeconds(1730611800 + 3600), -5 * 3600);
}

TEST(DateFormatTest, ParsesWhatItFormats) {
  TimeZone gmt = TimeZone::gmt();
  TimeZone shanghai = zone("Asia/Shanghai");
  // The cases show that single-digit month and day are accepted, that an offset in the text wins
  // over the zone argument, and that AM/PM and Chinese markers are read.
  struct {
    std::string text, pattern;
    TimeZone zone;
    double expected;
  } cases[] = {
      {"2024-03-01", "yyyy-MM-dd", gmt, 1709251200},
      {"2024-03-02", "yyyy-MM-dd", shanghai, 1709308800},
      {"2024-3-2", "yyyy-MM-dd", shanghai, 1709308800},
      {"2024-03-01 23:30", "yyyy-MM-dd HH:mm", gmt, 1709335800},
      {"2024-03-01 23:30:15", "yyyy-MM-dd HH:mm:ss", gmt, 1709335815},
      {"20240301233015", "yyyyMMddHHmmss", gmt, 1709335815},
      {"2024-03-01 23:30:15.250", "yyyy-MM-dd HH:mm:ss.SSS", gmt, kMoment},
      {"2024年03月02日", "yyyy年MM月dd日", shanghai, 1709308800},
      {"2024-03-01 23:30:15 +0000", "yyyy-MM-dd HH:mm:ss Z", shanghai, 1709335815},
      {"2024-03-02 07:30:15 +08:00", "yyyy-MM-dd HH:mm:ss ZZZZZ", gmt, 1709335815},
      {"Fri, 1 Mar 2024 11:30 PM", "EEE, d MMM yyyy h:mm a", gmt, 1709335800},
      {"2024-03-02 下午3:00", "yyyy-MM-dd ah:mm", gmt, 1709391600},
      {"08:30", "HH:mm", gmt, 946715400},  // missing fields: 2000-01-01
      {"2024-02-29", "yyyy-MM-dd", gmt, 1709164800},
  };
  for (const auto& c : cases) {
    // Only the text with the Chinese afternoon marker needs the Chinese locale.
    DateLocale locale =
        c.text.find("下午") != std::string::npos ? DateLocale::kChinese : DateLocale::kPosix;
    std::optional<double> parsed = parseDate(c.text, c.pattern, c.zone, locale);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // EXPECT_DOUBLE_EQ lets the fractional kMoment case compare exactly enough.
    EXPECT_DOUBLE_EQ(*parsed, c.expected) << c.text;
  }
}

TEST(DateFormatTest, RejectsTextThatIsNotADate) {
  // The rejects include out-of-range months, days, hours and minutes, Feb 29 in a non-leap year,
  // trailing or missing text, wrong separators, too few digits, an hour of 13 with AM/PM, a +2500
  // offset, extra spaces and fullwidth digits.
  const char* bad[][2] = {
      {"", "yyyy-MM-dd"},
      {"2024-13-01", "yyyy-MM-dd"},
      {"2023-02-29", "yyyy-MM-dd"},
      {"2024-04-31", "yyyy-MM-dd"},
      {"2024-03-01 24:00", "yyyy-MM-dd HH:mm"},
      {"2024-03-01 12:60", "yyyy-MM-dd HH:mm"},
      {"2024-03-01x", "yyyy-MM-dd"},
      {"2024/03/01", "yyyy-MM-dd"},
      {"abcd-ef-gh", "yyyy-MM-dd"},
      {"2024-03", "yyyy-MM-dd"},
      {"202403", "yyyyMMdd"},
      {"13:00 PM", "h:mm a"},
      {"2024-03-01 +2500", "yyyy-MM-dd Z"},
      {" 2024-03-01", "yyyy-MM-dd"},
      {"2024-03-01  10:00", "yyyy-MM-dd HH:mm"},
      {"２０２４-03-01", "yyyy-MM-dd"},
      {"2024-03-01 25:00", "yyyy-MM-dd HH:mm"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(parseDate(c[0], c[1], TimeZone::gmt()).has_value()) << c[0];
  }
}

TEST(DateFormatTest, ExtremeTimesAreClampedNotCrashedOn) {
  // Huge times clamp to year 9999 or 0001, and NaN formats as the 1970 epoch.
  EXPECT_EQ(formatDate(1e300, "yyyy-MM-dd", TimeZone::gmt()), "9999-12-31");
  EXPECT_EQ(formatDate(-1e300, "yyyy-MM-dd", TimeZone::device()).substr(0, 4), "0001");
  EXPECT_EQ(formatDate(std::nan(""), "yyyy", TimeZone::gmt()), "1970");
}

}  // namespace
}  // namespace base
