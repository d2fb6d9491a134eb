/*
 * Unit tests for the text, date, distance, image-address and label helpers that the header
 * declares as free functions. Each test feeds fixed inputs and compares exact outputs, so the
 * expected strings and numbers record each helper's rules. Time-dependent tests install a manual
 * clock and set the device zone through the shared settings before each call. The relative-time
 * results depend on both of these.
 */
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSURL+KYVOURLQiniu.h"

namespace {

// Code points in U+4E00..U+9FA5 count as two; every other UTF-16 unit counts as one. So the
// surrogate pair of an emoji or an extension ideograph gives 2, never 4.
TEST(ByteLength, CountsIdeographsTwiceAndEveryOtherUnitOnce) {
  struct Case {
    const char* text;
    long bytes;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"中文", 4},
      {"中文，", 5},            // full-width comma: one unit
      {"😀", 2},                 // two UTF-16 units
      {"アイ", 2},              // kana
      {"一龥", 4},              // both ends of U+4E00..U+9FA5
      {"龦", 1},                // U+9FA6, just past the range
      {"\xF0\xA0\x80\x80", 2},  // U+20000, an extension ideograph: two units, not doubled
  };
  // The streamed text names the failing case, since the loop hides which row failed.
  for (const Case& c : cases) EXPECT_EQ(byteLength(c.text), c.bytes) << c.text;
}

// The input length picks the pattern: 10 characters is date only, 16 adds minutes, anything else
// is tried with seconds. The result is always read as GMT, so no device zone enters.
TEST(ServerDates, FormatIsChosenByLengthAndReadInGmt) {
  auto gmt = [](const char* text) {
    return base::parseDate(text, "yyyy-MM-dd HH:mm:ss", base::TimeZone::gmt());
  };
  EXPECT_EQ(convertDateFromString("2024-05-01"), gmt("2024-05-01 00:00:00"));
  EXPECT_EQ(convertDateFromString("2024-05-01 10:04"), gmt("2024-05-01 10:04:00"));
  EXPECT_EQ(convertDateFromString("2024-05-01 10:04:30"), gmt("2024-05-01 10:04:30"));
  // Thirteen characters falls through to the seconds pattern, which this text cannot match, so the
  // result is nothing rather than a partial date.
  EXPECT_EQ(convertDateFromString("2024-05-01 10"), std::nullopt);  // 13: read with seconds
  EXPECT_EQ(convertDateFromString(""), std::nullopt);
  EXPECT_EQ(convertDateFromString("yesterday"), std::nullopt);
}

TEST(ServerDates, WeekdayInGmt) {
  // The weekday comes from the GMT reading. In GMT+8, 2024-05-05 23:59 would already be Monday,
  // but here it stays Sunday. Unparseable text gives an empty string.
  EXPECT_EQ(getWeekdayForDateString("2024-05-01"), "周三");
  EXPECT_EQ(getWeekdayForDateString("2024-05-05 23:59"), "周日");
  EXPECT_EQ(getWeekdayForDateString("2024-05-04 00:00:01"), "周六");
  EXPECT_EQ(getWeekdayForDateString("not a date"), "");
}

// The device in Shanghai (GMT+8) with the clock showing `local` there.
void setLocalNow(base::ManualClock& clock, const char* local) {
  // The zone must be set before the wall clock, because the clock is given the absolute instant of
  // that Shanghai reading. For example, 10:05:50 local is 02:05:50 GMT.
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  clock.setWall(
      *base::parseDate(local, "yyyy-MM-dd HH:mm:ss", *base::TimeZone::named("Asia/Shanghai")));
}

// The server date is read as GMT, but "now" is the local reading with the zone offset added. The
// two sides then compare as the same wall-clock text, and the eight hours never show up in these
// results.
TEST(RelativeTime, AgainstLocalTimeCutToTheMinute) {
  auto clock = base::testing::installManualClock();
  struct Case {
    const char* now;
    const char* date;
    const char* text;
  };
  // Units step up from minutes to hours, days, weeks, months and years. Examples: 36 hours is 1.5
  // days, shown as 2 days. 29 days divided by 7 is about 4.1, shown as 4 weeks. From 30 days on,
  // months are used.
  const Case cases[] = {
      {"2024-05-01 10:05:50", "2024-05-01 10:04:30", "刚刚"},  // 30 s once now is cut
      {"2024-05-01 10:05:59", "2024-05-01 10:04:00", "1分钟前"},
      {"2024-05-01 10:02:00", "2024-05-01 10:00:30", "2分钟前"},  // 1.5 rounds to even
      {"2024-05-01 10:02:00", "2024-05-01 09:59:30", "2分钟前"},  // 2.5 rounds to even
      {"2024-05-01 10:00:00", "2024-05-01 09:00", "1小时前"},
      {"2024-05-02 22:00:00", "2024-05-01 10:00", "2天前"},  // 36 hours
      {"2024-05-08 10:00:00", "2024-05-01 10:00", "1周前"},
      {"2024-05-30 10:00:00", "2024-05-01 10:00", "4周前"},  // 29 days
      {"2024-05-31 10:00:00", "2024-05-01 10:00", "1月前"},
      {"2025-05-01 10:00:00", "2024-05-01 10:00", "1年前"},
      {"2024-05-01 10:00:00", "2024-05-03", "刚刚"},  // the future
      {"2024-05-01 10:00:00", "someday", ""},
  };
  for (const Case& c : cases) {
    setLocalNow(*clock, c.now);
    // The second argument chooses the readable label. With false, the result is a bare number: 36
    // hours gives "36".
    EXPECT_EQ(timeIntervalFormDate(c.date, true), c.text) << c.date << " at " << c.now;
  }
  setLocalNow(*clock, "2024-05-02 22:00:00");
  EXPECT_EQ(timeIntervalFormDate("2024-05-01 10:00", false), "36");
}

TEST(LocalTime, ShiftsByTheDeviceZoneOffset) {
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  // 1700000000 + 28800 = 1700028800, the Shanghai offset of eight hours.
  EXPECT_EQ(getLocalTimeNow(1700000000), 1700000000 + 8 * 3600);
  EXPECT_EQ(dateTransformToSystemTimeZone(1700000000), getLocalTimeNow(1700000000));
}

TEST(Distance, ListTextUsesTheEllipsoidInLatLatLngLngOrder) {
  // The argument order is lat1, lat2, lng1, lng2. A meridian degree (110.6 km) and an equatorial
  // degree (111.3 km) differ, which only an ellipsoid gives.
  EXPECT_EQ(distanceStrBetweenOrderByLat1(0, 1, 0, 0), "110.6km");  // a degree along a meridian
  EXPECT_EQ(distanceStrBetweenOrderByLat1(0, 0, 0, 1), "111.3km");  // a degree of the equator
  EXPECT_EQ(distanceStrBetweenOrderByLat1(39.9042, 39.9042, 116.4074, 116.4074), "0km");
  // Both zero distance and a gap of about 40 m print the bare "0km". Near 1 km, the text has one
  // decimal.
  EXPECT_EQ(distanceStrBetweenOrderByLat1(39.9042, 39.90456, 116.4074, 116.4074), "0km");  // 40 m
  EXPECT_EQ(distanceStrBetweenOrderByLat1(39.9042, 39.9042, 116.4074, 116.4192), "1.0km");
  // A NaN coordinate yields empty text instead of a number.
  EXPECT_EQ(distanceStrBetweenOrderByLat1(NAN, 0, 0, 0), "");
}

TEST(Distance, GreatCircleOnTheSphere) {
  // One degree on a sphere of radius 6,371,004 m.
  EXPECT_NEAR(distanceDoubleBetweenOrderByLat1(0, 1, 0, 0), 111195.00, 0.01);
  EXPECT_NEAR(distanceDoubleBetweenOrderByLat1(0, 0, 0, 1), 111195.00, 0.01);
  // 0.0009 degrees × 111195 m per degree ≈ 100.08 m.
  EXPECT_NEAR(distanceDoubleBetweenOrderByLat1(30, 30.0009, 120, 120), 100.08, 0.01);
  // These coordinates make the chord a hair negative in floating point: 0, not NaN.
  EXPECT_EQ(distanceDoubleBetweenOrderByLat1(22.5431, 22.5431, 114.0579, 114.0579), 0);
  // Half the equator is π × R, so the antipodal point measures about 20,015 km with no NaN from
  // the chord.
  EXPECT_NEAR(distanceDoubleBetweenOrderByLat1(0, 0, 0, 180), M_PI * 6371004, 1);
}

TEST(ImageAddresses, ThumbnailAndBlurSuffixes) {
  const std::string url = "http://img.example.com/a.jpg";
  // The thumbnail edge is the requested point size times three: 40 gives 120 and 75 gives 225. The
  // blur thumbnail at 126 keeps 40 unscaled.
  EXPECT_EQ(getQiNiuImageUrlStrHeight(url, 40), url + "?imageView2/0/h/120");
  EXPECT_EQ(getQiNiuImageUrlStrWidth(url, 75), url + "?imageView2/0/w/225");
  EXPECT_EQ(getBlurDefaultQiNiuImageUrlStrHeight(url, 40),
            url + "?imageMogr2/thumbnail/x40/blur/50x100");
  // A radius of 80 is capped at 50, while 20 passes through. The sigma, 30, is written unchanged.
  EXPECT_EQ(getBlurQiNiuImageUrlStrRadius(url, 80, 30), url + "?imageMogr2/blur/50x30");
  EXPECT_EQ(getBlurQiNiuImageUrlStrRadius(url, 20, 30), url + "?imageMogr2/blur/20x30");
  EXPECT_EQ(getQiNiuImageUrlHeight(url, 40), getQiNiuImageUrlStrHeight(url, 40));
  EXPECT_EQ(getQiNiuImageUrlWidth(url, 40), getQiNiuImageUrlStrWidth(url, 40));
}

TEST(Highlight, ColoursTheFirstOccurrenceOnly) {
  // The string runs 共 (0), 3 (1), 人 (2), ， (3), 3 (4). Only index 1 is coloured, and the second
  // '3' at index 4 stays plain.
  ui::AttributedString text = highlightStr("3", "共3人，3天");
  const ui::TextAttributes atDigit = text.attributesAtIndex(1);
  const ui::Color* red = ui::attributeValue<ui::Color>(atDigit, ui::ForegroundColorAttributeName);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(*red, ui::Color(251 / 255.0, 94 / 255.0, 94 / 255.0));
  EXPECT_TRUE(text.attributesAtIndex(0).empty());
  EXPECT_TRUE(text.attributesAtIndex(4).empty());
  // No keyword, or a keyword not present, leaves the whole text as one run without attributes.
  EXPECT_EQ(highlightStr(std::nullopt, "共3人").runs().front().attributes.size(), 0u);
  EXPECT_EQ(highlightStr("9", "共3人").runs().size(), 1u);
}

TEST(TextChecks, EmptyOrNull) {
  struct Case {
    base::Value value;
    bool notEmpty;
  };
  // The number 0 counts as content. Text is trimmed before comparison, so whitespace and " null "
  // both count as empty, and an empty array counts as empty.
  const Case cases[] = {
      {nullptr, false},
      {0, true},
      {"", false},
      {" \n ", false},
      {"null", false},
      {"(null)", false},
      {" null ", false},
      {"x", true},
      {base::Value::array(), false},
      {base::Value::array({1}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notEmptyOrNull(c.value), c.notEmpty) << c.value.dump();
    EXPECT_EQ(isEmptyOrNull(c.value), !c.notEmpty) << c.value.dump();
  }
}

TEST(TextChecks, SmallHelpers) {
  EXPECT_TRUE(myContainsString("你好世界", "世界"));
  // An empty needle reports false, not the usual "always contains".
  EXPECT_FALSE(myContainsString("你好", ""));
  EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(trimString(" \t中 文\n"), "中 文");
  EXPECT_EQ(makeNode("a"), "<node>a</node>");
  // The counts follow the non-zero bytes of each UTF-16 unit: 'a' (0x0061) gives 1 and 中 (0x4E2D)
  // gives 2.
  EXPECT_EQ(getCharacterFormStr("a中"), 3);
  EXPECT_EQ(getCharacterFormStr("一"), 1);  // U+4E00 has a zero low byte

  // Only http and https are accepted. A doubled dot or a trailing slash makes the address invalid.
  EXPECT_TRUE(isValidateUrl("http://www.example.com/a/b_c"));
  EXPECT_TRUE(isValidateUrl("https://a-b.cn"));
  EXPECT_FALSE(isValidateUrl("ftp://example.com"));
  EXPECT_FALSE(isValidateUrl("http://example..com"));
  EXPECT_FALSE(isValidateUrl("http://example.com/"));

  // Accepted numbers are exactly eleven digits beginning 13 or 18. A 12 prefix, ten digits, or
  // separators are rejected.
  EXPECT_TRUE(isMobileNumber("13800138000"));
  EXPECT_TRUE(isMobileNumber("18912345678"));
  EXPECT_FALSE(isMobileNumber("12345678901"));
  EXPECT_FALSE(isMobileNumber("1380013800"));
  EXPECT_FALSE(isMobileNumber("138-0013-8000"));
}

TEST(TextChecks, SizeOfALabelsTextWithinItsBounds) {
  ui::Label label(ui::Rect(0, 0, 100, 400));
  label.setFont(ui::Font::systemFontOfSize(15));
  ui::AttributedString styled("一行");
  styled.addAttribute(ui::FontAttributeName, ui::Font::systemFontOfSize(30), {0, 2});
  label.setAttributedText(styled);
  // The 30-point styling is dropped before measuring, so one line in the 15-point font stays under
  // 30 points high.
  ui::Size one = getSizeWithString(label);
  EXPECT_FALSE(label.hasAttributedText());  // reset to plain text, in the label's font
  EXPECT_LT(one.height, 30);
  label.setText("一段会在一百点宽的标签里折成好几行的文字");
  // At 100 points wide, the long text wraps to more than two lines.
  EXPECT_GT(getSizeWithString(label).height, 2 * one.height);
}

}  // namespace
