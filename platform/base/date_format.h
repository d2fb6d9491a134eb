// Dates to text and back with fixed patterns, as the phone's date formatter takes them:
//   formatDate(now(), "yyyy-MM-dd HH:mm", TimeZone::gmt())
//   parseDate("2024-05-01", "yyyy-MM-dd", TimeZone::device())
// Pattern letters (a run of one letter is one field; 'quoted' text and other characters are
// literal, '' is a quote):
//   y year (yy: two digits)   M/L month (M, MM, MMM short name, MMMM full name)   d day
//   H hour 0-23   h hour 1-12   k hour 1-24   K hour 0-11   a AM/PM marker   m minute
//   s second   S fraction of a second (SSS: milliseconds)   E weekday (E-EEE short, EEEE full,
//   EEEEE narrow)   Z offset (Z "+0800", ZZZZ "GMT+08:00", ZZZZZ "+08:00")
// Other letters keep their ICU meaning (D day of year, G era...) or, unknown there, are copied as
// they are. Names are CLDR's English (the fixed POSIX locale) unless DateLocale::kChinese is asked
// for: "星期一"/"周一", "上午"/"下午", "5月"/"五月".
// Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/time_zone.h"

namespace base {

enum class DateLocale { kPosix, kChinese };

std::string formatDate(double time, std::string_view pattern, const TimeZone& zone,
                       DateLocale locale = DateLocale::kPosix);

// The moment `text` names, read with `pattern` on `zone`'s clocks (a Z field in the text
// overrides the zone). The whole text must match: nullopt on any mismatch, on trailing text and
// on impossible fields ("2023-02-30", "24:00"). Fields the pattern lacks default to
// 2000-01-01 00:00:00, as the phone's formatter does. Digits of adjacent numeric fields
// ("yyyyMMdd") are split by the fields' widths; otherwise one or more digits are read.
std::optional<double> parseDate(std::string_view text, std::string_view pattern,
                                const TimeZone& zone, DateLocale locale = DateLocale::kPosix);

// The standard description of a moment, in GMT: "2024-05-01 08:30:00 +0000".
std::string dateDescription(double time);

}  // namespace base
