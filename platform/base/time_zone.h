// Time zones and calendar fields. Times are double seconds since the Unix epoch (base::now()).
// GMT, the device's zone (setting "device.time_zone", default "Asia/Shanghai") or any IANA zone,
// through the date library's copy of the system's zone data; the process's TZ is never used.
// Calendar fields are Gregorian. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace date {
class time_zone;
}

namespace base {

// The fields of a moment as a clock in some zone shows it.
struct DateParts {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 0;  // 1 = Sunday ... 7 = Saturday; ignored by timeOf()

  bool operator==(const DateParts&) const = default;
};

class TimeZone {
 public:
  // GMT (no daylight saving, offset 0).
  static TimeZone gmt();
  // The device's zone, read from the settings at each call. An unknown name gives GMT and a log
  // line.
  static TimeZone device();
  // An IANA zone ("Asia/Shanghai") or "GMT"/"UTC"; nullopt for an unknown name.
  static std::optional<TimeZone> named(std::string_view name);

  const std::string& name() const { return name_; }
  // Seconds east of GMT at `time` (28800 for Asia/Shanghai).
  int offsetSeconds(double time) const;

  // The calendar fields of `time` on this zone's clocks. Times outside years 1-9999 (and NaN)
  // are clamped into that range.
  DateParts partsAt(double time) const;

  // The moment `parts` names on this zone's clocks; nullopt when a field is out of range (month
  // 13, February 30, hour 24...). A wall time skipped by a daylight-saving change gives the
  // moment of the change; a repeated one gives the earlier moment.
  std::optional<double> timeOf(const DateParts& parts) const;

  bool operator==(const TimeZone& other) const { return zone_ == other.zone_; }

 private:
  TimeZone(const date::time_zone* zone, std::string name) : zone_(zone), name_(std::move(name)) {}

  const date::time_zone* zone_;  // nullptr for GMT; zone data lives for the whole process
  std::string name_;
};

// Gregorian weekday of `time` in `zone`: 1 = Sunday ... 7 = Saturday.
int weekdayOf(double time, const TimeZone& zone);

// The midnight that starts the day holding `time` in `zone`.
double startOfDay(double time, const TimeZone& zone);

int daysInMonth(int year, int month);

}  // namespace base
