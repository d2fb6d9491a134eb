// A control for choosing a moment on wheels, in a time zone (the device's unless set):
//   Date         year ("2024年"), month ("5月") and day ("1日") wheels;
//   DateAndTime  day ("5月1日 周三", "今天" for today), hour (00-23) and minute wheels;
//   Time         hour and minute wheels.
// Minute wheels step by minuteInterval. A date the user picks outside the minimum or maximum
// springs back to the nearest allowed one. When the user changes the date the control sends
// ValueChanged; setting it from code does not. Times are seconds since the epoch.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/time_zone.h"
#include "platform/ui/controls/control.h"

namespace ui {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime };

class DatePicker : public Control {
 public:
  DatePicker();
  explicit DatePicker(const Rect& frame);
  ~DatePicker() override;

  DatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(DatePickerMode mode);

  // Now, when the picker is made. Clamped between the minimum and maximum.
  double date() const { return date_; }
  void setDate(double date);
  // Animated spinning ends at once.
  void setDate(double date, bool animated);
  std::optional<double> minimumDate() const { return minimumDate_; }
  void setMinimumDate(std::optional<double> date);
  std::optional<double> maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<double> date);

  // nullopt: the device's zone, read when the wheels are built.
  std::optional<base::TimeZone> timeZone() const { return timeZone_; }
  void setTimeZone(std::optional<base::TimeZone> zone);
  // 1 to 30, dividing 60; other values are ignored.
  long minuteInterval() const { return minuteInterval_; }
  void setMinuteInterval(long interval);

  // The wheels, and the row each shows for `date` (for tests that spin them).
  const std::shared_ptr<PickerView>& pickerView();
  std::vector<long> rowsForDate(double date) const;

  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;

 private:
  class Wheels;
  friend class Wheels;

  void ensureParts();
  base::TimeZone zone() const;
  double clamp(double date) const;
  // Rebuilds the wheels' ranges (after a change of mode, bounds or zone) and shows the date.
  void rebuild();
  void showDate(double date);
  // What the wheels (through Wheels) show.
  long wheelCount() const;
  long rowsInWheel(long wheel) const;
  std::string titleFor(long row, long wheel) const;
  // The date the wheels show now.
  double dateFromWheels() const;
  void wheelSettled(long wheel);

  DatePickerMode mode_ = DatePickerMode::DateAndTime;
  double date_;
  std::optional<double> minimumDate_;
  std::optional<double> maximumDate_;
  std::optional<base::TimeZone> timeZone_;
  long minuteInterval_ = 1;
  // The wheels' ranges: years of the Date mode, day numbers (days since 1970-01-01 on the
  // zone's calendar) of the DateAndTime mode, and the year and month the day wheel counts for.
  int firstYear_ = 1900;
  int lastYear_ = 2100;
  long firstDay_ = 0;
  long lastDay_ = 0;
  int shownYear_ = 2000;
  int shownMonth_ = 1;
  std::shared_ptr<PickerView> picker_;
  std::shared_ptr<Wheels> wheels_;
  bool partsAdded_ = false;
};

}  // namespace ui
