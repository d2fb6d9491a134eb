/*
 * Text helpers over UTF-8 input. Dates go through convertDateFromString, which reads them as GMT
 * fields so that server times and the shifted local time (getLocalTimeNow) are compared on one
 * footing. The relative-time text comes from the kAgeUnits table, searched from the longest unit
 * down. Character counts decode UTF-8 or convert to UTF-16, because the limits and ranges they
 * serve are counted in UTF-16 units. The regexes are built once, on first use.
 */
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/digest.h"
#include "platform/base/format.h"
#include "platform/base/geodesic.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"
#include "platform/base/time_zone.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"

namespace {

bool isCountedTwice(char32_t cp) {
  return cp >= 0x4E00 && cp <= 0x9FA5;
}

// The relative-time rows, longest unit first: seconds per unit and the text.
struct AgeUnit {
  double seconds;
  const char* format;
};
// Seconds per unit: 365 days, 30 days, a week, a day, an hour and a minute. The order matters
// because the first unit with a quotient of at least 1 is the one used.
constexpr std::array<AgeUnit, 6> kAgeUnits = {{
    {31536000, "%.f年前"},
    {2592000, "%.f月前"},
    {604800, "%.f周前"},
    {86400, "%.f天前"},
    {3600, "%.f小时前"},
    {60, "%.f分钟前"},
}};

double radians(double degrees) {
  return degrees * 0.017453292519943295;
}

}  // namespace

long byteLength(std::string_view text) {
  long count = 0;
  for (std::size_t i = 0; i < text.size();) {
    // decodeUtf8 advances `i` past the character it reads.
    char32_t cp = base::decodeUtf8(text, i);
    // A character above U+FFFF takes two UTF-16 units. For example, "中a😀" counts 2 + 1 + 2 = 5.
    count += cp > 0xFFFF ? 2 : 1;
    if (isCountedTwice(cp)) ++count;
  }
  return count;
}

std::optional<double> convertDateFromString(std::string_view date) {
  const std::size_t length = base::utf16Length(date);
  // The length is counted in UTF-16 units: a 10-character date uses the day pattern, 16 characters
  // use the minute pattern, and any other length uses the seconds pattern.
  const char* pattern = length <= 11   ? "yyyy-MM-dd"
                        : length == 16 ? "yyyy-MM-dd HH:mm"
                                       : "yyyy-MM-dd HH:mm:ss";
  return base::parseDate(date, pattern, base::TimeZone::gmt());
}

std::string timeIntervalFormDate(std::string_view date, bool needTransform) {
  std::optional<double> then = convertDateFromString(date);
  // The local wall-clock time on the same GMT footing as server dates, cut to the minute.
  std::optional<double> now =
      convertDateFromString(base::dateDescription(getLocalTimeNow(base::now())).substr(0, 16));
  if (!then || !now) return "";
  const double seconds = *now - *then;
  // "%.f" rounds, so 5400 seconds (1.5 hours) prints as "2".
  if (!needTransform) return base::format("%.f", seconds / 3600);
  for (const AgeUnit& unit : kAgeUnits) {
    // The quotient is rounded as well: 1.6 days gives "2天前". A time in the future, or one under a
    // minute ago, reaches no unit and falls through to "刚刚".
    if (seconds / unit.seconds >= 1) return base::format(unit.format, seconds / unit.seconds);
  }
  return "刚刚";
}

std::string getWeekdayForDateString(std::string_view date) {
  static constexpr std::array<const char*, 7> kNames = {"周日", "周一", "周二", "周三",
                                                        "周四", "周五", "周六"};
  std::optional<double> time = convertDateFromString(date);
  if (!time) return "";
  int weekday = base::weekdayOf(*time, base::TimeZone::gmt());
  // weekdayOf's 1 maps to 周日 and 7 maps to 周六; any other value gives "".
  return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : "";
}

std::string distanceStrBetweenOrderByLat1(double lat1, double lat2, double lng1, double lng2) {
  double metres = base::geodesicDistance({lat1, lng1}, {lat2, lng2});
  if (std::isnan(metres)) return "";
  // For example, 1234 m gives "1.2km", and anything under 50 m rounds to "0.0km".
  std::string text = base::format("%.1fkm", metres / 1000);
  return text == "0.0km" ? "0km" : text;
}

double distanceDoubleBetweenOrderByLat1(double lat1, double lat2, double lng1, double lng2) {
  const double phi1 = radians(lat1), phi2 = radians(lat2);
  const double lambda1 = radians(lng1), lambda2 = radians(lng2);
  // Rounding can take the chord of two equal points a hair below zero; clamp so that they are
  // 0 m apart rather than NaN.
  const double chordSquared = 2 -
                              2 * std::cos(phi1) * std::cos(phi2) * std::cos(lambda1 - lambda2) -
                              2 * std::sin(phi1) * std::sin(phi2);
  const double half = 0.5 * std::sqrt(std::max(0.0, chordSquared));
  // asin gives θ/2, and multiplying by the diameter (twice 6,371,004 m) gives radius × θ. min
  // keeps asin's argument at most 1.
  return 12742008 * std::asin(std::min(1.0, half));
}

ui::AttributedString highlightStr(std::optional<std::string_view> part, std::string_view total) {
  ui::AttributedString text(total);
  if (!part || part->empty()) return text;
  // Only the first match is coloured.
  const std::size_t at = total.find(*part);
  if (at == std::string_view::npos) return text;
  text.addAttribute(ui::ForegroundColorAttributeName,
                    ui::Color(251 / 255.0, 94 / 255.0, 94 / 255.0),
                    ui::Range{base::utf16IndexOfByteOffset(total, at), base::utf16Length(*part)});
  return text;
}

bool myContainsString(std::string_view text, std::string_view part) {
  return !part.empty() && text.find(part) != std::string_view::npos;
}

std::string getQiNiuImageUrlStrHeight(std::string_view url, unsigned long height) {
  // The size is tripled: a height of 40 gives "?imageView2/0/h/120".
  return std::string(url) + base::format("?imageView2/0/h/%zd", height * 3);
}

std::string getQiNiuImageUrlStrWidth(std::string_view url, unsigned long width) {
  return std::string(url) + base::format("?imageView2/0/w/%zd", width * 3);
}

std::string getBlurDefaultQiNiuImageUrlStrHeight(std::string_view url, unsigned long height) {
  return std::string(url) +
         base::format("?imageMogr2/thumbnail/x%zd/blur/%zdx%zd", height, 50, 100);
}

std::string getBlurQiNiuImageUrlStrRadius(std::string_view url, unsigned long radius,
                                          unsigned long sigma) {
  // A radius above 50 is sent as 50; sigma is passed as given.
  return std::string(url) + base::format("?imageMogr2/blur/%zdx%zd", std::min(radius, 50ul), sigma);
}

std::string md5(std::string_view text) {
  return base::md5Hex(text);
}

std::string trimString(std::string_view text) {
  return base::trimWhitespaceAndNewlines(text);
}

bool notEmptyOrNull(const base::Value& object) {
  if (object.is_null()) return false;
  // Numbers and booleans count as present, including 0 and false.
  if (object.is_number() || object.is_boolean()) return true;
  // Arrays and objects are present when they have at least one element.
  if (!object.is_string()) return !object.empty();
  std::string trimmed = trimString(object.get_ref<const std::string&>());
  // The comparison is made after trimming, so " null " counts as empty.
  return !trimmed.empty() && trimmed != "null" && trimmed != "(null)";
}

bool isEmptyOrNull(const base::Value& object) {
  return !notEmptyOrNull(object);
}

bool isValidateUrl(std::string_view text) {
  static const base::Regex kUrl(R"(^(https|http)://[\w\-|]+([./][\w\-|]+)*$)");
  return kUrl.matchesWhole(text);
}

bool isMobileNumber(std::string_view text) {
  static const std::array<base::Regex, 4> kPatterns = {
      base::Regex(R"(^1(3\d|4[57]|5[0-35-9]|7[0-9]|8\d)\d{8}$)"),
      base::Regex(R"(^1(34[0-8]|(3[5-9]|47|5[0127-9]|78|8[23478])\d)\d{7}$)"),
      base::Regex(R"(^1(3[0-2]|45|5[56]|7[56]|8[56])\d{8}$)"),
      base::Regex(R"(^1((33|53|77|8[019])\d|349)\d{7}$)"),
  };
  // The number matches if any one of the four patterns covers the whole text.
  return std::any_of(kPatterns.begin(), kPatterns.end(),
                     [&](const base::Regex& r) { return r.matchesWhole(text); });
}

ui::Size getSizeWithString(ui::Label& label) {
  // Setting the text as plain replaces any attributed text, so the attributes read back are the
  // label's own.
  label.setText(std::string(label.text()));
  ui::TextAttributes attributes = label.attributedText().attributesAtIndex(0);
  // The label's current bounds size is the limit the text is laid out within.
  return ui::boundingRectWithSize(label.text(), label.bounds().size,
                                  ui::StringDrawingUsesLineFragmentOrigin, attributes)
      .size;
}

std::string makeNode(std::string_view text) {
  return "<node>" + std::string(text) + "</node>";
}

long getCharacterFormStr(std::string_view text) {
  long count = 0;
  // Each UTF-16 unit counts its non-zero bytes: 'A' (0x0041) counts 1, 中 (0x4E2D) counts 2 and
  // U+4E00 counts 1.
  for (char16_t unit : base::toUtf16(text)) {
    count += (unit & 0xFF) != 0;
    count += (unit >> 8) != 0;
  }
  return count;
}
