/*
 * A TimeZone holds a zone from the date library's database together with its name, or no zone at
 * all for GMT; times are double seconds since 1970 GMT. partsAt() turns a time into calendar
 * fields in that zone, and timeOf() turns validated fields back into a time. startOfDay() and
 * weekdayOf() are built on these two. Times are clamped to the years 1 through 9999 and kept in
 * whole milliseconds.
 */
#include "platform/base/time_zone.h"

#include <chrono>
#include <cmath>
#include <exception>

#include <date/date.h>
#include <date/tz.h>

#include "platform/base/log_sink.h"
#include "platform/base/settings.h"

namespace base {
namespace {

using Millis = std::chrono::milliseconds;
using SysMillis = date::sys_time<Millis>;
using LocalMillis = date::local_time<Millis>;

// 0001-01-01 and 9999-12-31 23:59:59.999 GMT.
constexpr double kEarliest = -62135596800.0;
constexpr double kLatest = 253402300799.999;

SysMillis sysTimeOf(double time) {
  // NaN becomes 1970-01-01. floor rounds toward the past, so -0.0005 gives -1 ms, not 0.
  if (std::isnan(time)) time = 0;
  if (time < kEarliest) time = kEarliest;
  if (time > kLatest) time = kLatest;
  return SysMillis(Millis(static_cast<long long>(std::floor(time * 1000))));
}

LocalMillis localTimeOf(double time, const date::time_zone* zone) {
  SysMillis sys = sysTimeOf(time);
  // With no zone the local time equals GMT.
  if (zone == nullptr) return LocalMillis(sys.time_since_epoch());
  return zone->to_local(sys);
}

double secondsOf(SysMillis sys) {
  return static_cast<double>(sys.time_since_epoch().count()) / 1000.0;
}

bool isGmtName(std::string_view name) {
  // These names need no database lookup and all map to the zone-less GMT.
  return name == "GMT" || name == "UTC" || name == "Etc/GMT" || name == "Etc/UTC";
}

}  // namespace

TimeZone TimeZone::gmt() {
  return TimeZone(nullptr, "GMT");
}

TimeZone TimeZone::device() {
  std::string name = Settings::shared().string("device.time_zone");
  // An empty setting falls back to the same zone as the compiled-in default.
  if (name.empty()) name = "Asia/Shanghai";
  if (std::optional<TimeZone> zone = named(name)) return *zone;
  logWarning("unknown device.time_zone \"" + name + "\"; using GMT");
  return gmt();
}

std::optional<TimeZone> TimeZone::named(std::string_view name) {
  if (isGmtName(name)) return gmt();
  try {
    // locate_zone throws for a name the database does not know, and that becomes nullopt.
    return TimeZone(date::locate_zone(name), std::string(name));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int TimeZone::offsetSeconds(double time) const {
  if (zone_ == nullptr) return 0;
  // get_info takes whole seconds; the offset includes any daylight saving in effect at that
  // instant.
  auto info = zone_->get_info(date::floor<std::chrono::seconds>(sysTimeOf(time)));
  return static_cast<int>(info.offset.count());
}

DateParts TimeZone::partsAt(double time) const {
  LocalMillis local = localTimeOf(time, zone_);
  auto days = date::floor<date::days>(local);
  date::year_month_day ymd(days);
  date::hh_mm_ss<Millis> clock(local - days);
  DateParts parts;
  parts.year = static_cast<int>(ymd.year());
  parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  parts.hour = static_cast<int>(clock.hours().count());
  parts.minute = static_cast<int>(clock.minutes().count());
  parts.second = static_cast<int>(clock.seconds().count());
  parts.millisecond = static_cast<int>(clock.subseconds().count());
  // c_encoding() counts Sunday as 0, so weekday runs from 1 (Sunday) to 7 (Saturday).
  parts.weekday = static_cast<int>(date::weekday(days).c_encoding()) + 1;
  return parts;
}

std::optional<double> TimeZone::timeOf(const DateParts& p) const {
  // Impossible fields such as 2023-02-29 or hour 24 give nullopt.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
      p.minute > 59 || p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999) {
    return std::nullopt;
  }
  date::year_month_day ymd{date::year(p.year), date::month(static_cast<unsigned>(p.month)),
                           date::day(static_cast<unsigned>(p.day))};
  LocalMillis local = LocalMillis(date::local_days(ymd).time_since_epoch()) +
                      std::chrono::hours(p.hour) + std::chrono::minutes(p.minute) +
                      std::chrono::seconds(p.second) + Millis(p.millisecond);
  if (zone_ == nullptr) return secondsOf(SysMillis(local.time_since_epoch()));
  // With a choose argument, to_sys does not throw; a local time that occurs twice, when clocks are
  // set back, maps to its earlier instant.
  return secondsOf(zone_->to_sys(local, date::choose::earliest));
}

int weekdayOf(double time, const TimeZone& zone) {
  return zone.partsAt(time).weekday;
}

double startOfDay(double time, const TimeZone& zone) {
  DateParts parts = zone.partsAt(time);
  parts.hour = parts.minute = parts.second = parts.millisecond = 0;
  // If timeOf() rejects the fields, the given time is returned unchanged.
  return zone.timeOf(parts).value_or(time);
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Gregorian rule: 2000 is a leap year and 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace base
