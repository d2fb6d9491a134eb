/*
 * Builds a date picker on a PickerView. A nested data source and delegate feed the wheels from
 * ranges that rebuild() derives from the date, limits and time zone, in one of three arrangements:
 * year, month, day; day, hour, minute; or hour, minute. The picker view is added and wired only
 * once the control has a shared owner. Every setter ends in rebuild(), which reloads and reselects
 * the wheels once they exist. When a wheel settles, its rows become a time, clamped to the limits
 * and shown again if clamped; a value-changed event is sent when the date changed.
 */
#include "platform/ui/lists/date_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/ui/lists/picker_view.h"

namespace ui {
namespace {

// Without a minimum or maximum the day wheel reaches this many days each way, and the year
// wheel these years (widened to hold the date).
constexpr long kOpenDayRange = 3650;
constexpr int kFirstOpenYear = 1900;
constexpr int kLastOpenYear = 2100;

// Days since 1970-01-01 of a Gregorian date, and back (the usual era-based conversion).
long daysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  // Shifting negative years before dividing makes the division round down, since C++ integer
  // division truncates toward zero.
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

base::DateParts civilFromDays(long z) {
  z += 719468;
  // Same rounding-down adjustment for days before the epoch.
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  base::DateParts parts;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
  return parts;
}

long dayNumber(const base::DateParts& p) {
  return daysFromCivil(p.year, p.month, p.day);
}

std::string twoDigits(long n) {
  char buffer[8];
  // Pads to two digits: 5 becomes "05".
  std::snprintf(buffer, sizeof buffer, "%02ld", n);
  return buffer;
}

}  // namespace

// Feeds the wheels from the date picker's ranges and hands their changes back.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  // Holds the date picker weakly; the picker owns this object through wheels_, so a strong pointer
  // would form a cycle.
  explicit Wheels(std::weak_ptr<View> owner) : owner_(std::move(owner)) {}

  long numberOfComponentsInPickerView(const std::shared_ptr<PickerView>&) override {
    auto owner = picker();
    // Each callback answers empty or zero once the date picker is gone.
    return owner ? owner->wheelCount() : 0;
  }
  long numberOfRowsInComponent(const std::shared_ptr<PickerView>&, long component) override {
    auto owner = picker();
    return owner ? owner->rowsInWheel(component) : 0;
  }
  std::optional<std::string> titleForRow(const std::shared_ptr<PickerView>&, long row,
                                         long component) override {
    auto owner = picker();
    if (!owner) return std::nullopt;
    return owner->titleFor(row, component);
  }
  std::optional<double> widthForComponent(const std::shared_ptr<PickerView>& wheels,
                                          long component) override {
    auto owner = picker();
    if (!owner || owner->datePickerMode() != DatePickerMode::DateAndTime) return std::nullopt;
    // The day names need half the width; hours and minutes share the rest.
    double available = std::max(0.0, wheels->bounds().width() - 2 * PickerView::kSideMargin -
                                         2 * PickerView::kComponentSpacing);
    // The day wheel gets half of the width left after margins and spacing, each time wheel a
    // quarter, rounded down; other modes keep the picker view's own widths.
    return std::floor(available * (component == 0 ? 0.5 : 0.25));
  }
  void didSelectRow(const std::shared_ptr<PickerView>&, long row, long component) override {
    if (auto owner = picker()) owner->wheelSettled(component);
  }

 private:
  std::shared_ptr<DatePicker> picker() const {
    // static_pointer_cast relies on the owner being a DatePicker, as ensureParts passes the
    // control's own view.
    return std::static_pointer_cast<DatePicker>(owner_.lock());
  }

  std::weak_ptr<View> owner_;
};

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(const Rect& frame)
    : Control(frame), date_(base::now()), picker_(std::make_shared<PickerView>()) {
  picker_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  // Sized here as well as in layoutSubviews, so it fills the control before the first layout pass.
  picker_->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

DatePicker::~DatePicker() = default;

void DatePicker::ensureParts() {
  if (partsAdded_) return;
  std::shared_ptr<View> self = sharedView();
  // Waits for shared ownership, because the wheels need a weak pointer to this control.
  if (!self) return;
  partsAdded_ = true;
  wheels_ = std::make_shared<Wheels>(self);
  addSubview(picker_);
  picker_->setDataSource(wheels_);
  picker_->setDelegate(wheels_);
  // With partsAdded_ now set, rebuild reloads the wheels and selects the date.
  rebuild();
}

const std::shared_ptr<PickerView>& DatePicker::pickerView() {
  ensureParts();
  return picker_;
}

std::shared_ptr<View> DatePicker::hitTest(Point point, const Event* event) {
  ensureParts();
  return Control::hitTest(point, event);
}

void DatePicker::layoutSubviews() {
  ensureParts();
  picker_->setFrame(Rect(0, 0, bounds().width(), bounds().height()));
}

base::TimeZone DatePicker::zone() const {
  return timeZone_ ? *timeZone_ : base::TimeZone::device();
}

double DatePicker::clamp(double date) const {
  if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
  if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
  return date;
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
  mode_ = mode;
  rebuild();
}

void DatePicker::setDate(double date) {
  setDate(date, false);
}

void DatePicker::setDate(double date, bool animated) {
  if (!std::isfinite(date)) return;
  date_ = clamp(date);
  rebuild();
}

void DatePicker::setMinimumDate(std::optional<double> date) {
  minimumDate_ = date;
  date_ = clamp(date_);
  rebuild();
}

void DatePicker::setMaximumDate(std::optional<double> date) {
  maximumDate_ = date;
  date_ = clamp(date_);
  rebuild();
}

void DatePicker::setTimeZone(std::optional<base::TimeZone> zone) {
  timeZone_ = std::move(zone);
  rebuild();
}

void DatePicker::setMinuteInterval(long interval) {
  // Only intervals that divide an hour evenly are kept: 15 gives four minute rows, while 7 is
  // ignored.
  if (interval < 1 || interval > 30 || 60 % interval != 0) return;
  minuteInterval_ = interval;
  rebuild();
}

void DatePicker::rebuild() {
  base::TimeZone z = zone();
  base::DateParts at = z.partsAt(date_);
  // Without limits the year range is kFirstOpenYear to kLastOpenYear widened to include the date's
  // year, and the day range a fixed span on each side of the date's day.
  firstYear_ = minimumDate_ ? z.partsAt(*minimumDate_).year : std::min(kFirstOpenYear, at.year);
  lastYear_ = maximumDate_ ? z.partsAt(*maximumDate_).year : std::max(kLastOpenYear, at.year);
  long day = dayNumber(at);
  firstDay_ = minimumDate_ ? dayNumber(z.partsAt(*minimumDate_)) : day - kOpenDayRange;
  lastDay_ = maximumDate_ ? dayNumber(z.partsAt(*maximumDate_)) : day + kOpenDayRange;
  // A maximum below the minimum would give negative row counts; forcing last >= first keeps at
  // least one row.
  lastYear_ = std::max(lastYear_, firstYear_);
  lastDay_ = std::max(lastDay_, firstDay_);
  // Before the wheels exist only the ranges change; ensureParts calls rebuild again later.
  if (!partsAdded_) return;
  picker_->reloadAllComponents();
  showDate(date_);
}

long DatePicker::wheelCount() const {
  return mode_ == DatePickerMode::Time ? 2 : 3;
}

long DatePicker::rowsInWheel(long wheel) const {
  long minutes = 60 / minuteInterval_;
  switch (mode_) {
    case DatePickerMode::Date:
      if (wheel == 0) return lastYear_ - firstYear_ + 1;
      if (wheel == 1) return 12;
      // The day count follows shownYear_ and shownMonth_, cached by showDate and wheelSettled, so
      // the day wheel must be reloaded after they change.
      return base::daysInMonth(shownYear_, shownMonth_);
    case DatePickerMode::DateAndTime:
      if (wheel == 0) return lastDay_ - firstDay_ + 1;
      return wheel == 1 ? 24 : minutes;
    case DatePickerMode::Time:
      return wheel == 0 ? 24 : minutes;
  }
  return 0;
}

std::string DatePicker::titleFor(long row, long wheel) const {
  switch (mode_) {
    case DatePickerMode::Date:
      // Year rows count from firstYear_, so row 0 is the earliest year in range.
      if (wheel == 0) return std::to_string(firstYear_ + row) + "年";
      return std::to_string(row + 1) + (wheel == 1 ? "月" : "日");
    case DatePickerMode::DateAndTime: {
      if (wheel == 1) return twoDigits(row);
      if (wheel == 2) return twoDigits(row * minuteInterval_);
      base::TimeZone z = zone();
      long day = firstDay_ + row;
      // Today's row gets a fixed label instead of its date.
      if (day == dayNumber(z.partsAt(base::now()))) return "今天";
      // Uses noon of that day; if the zone has no such local time the title is empty.
      base::DateParts noon = civilFromDays(day);
      noon.hour = 12;
      std::optional<double> t = z.timeOf(noon);
      return t ? base::formatDate(*t, "M月d日 EEE", z, base::DateLocale::kChinese) : "";
    }
    case DatePickerMode::Time:
      return twoDigits(wheel == 0 ? row : row * minuteInterval_);
  }
  return "";
}

std::vector<long> DatePicker::rowsForDate(double date) const {
  base::TimeZone z = zone();
  base::DateParts p = z.partsAt(clamp(date));
  // Minutes round down to the interval: 37 with an interval of 15 gives row 2, which shows 30.
  long minuteRow = p.minute / minuteInterval_;
  switch (mode_) {
    case DatePickerMode::Date:
      // Rows are offsets: the year from firstYear_, month and day from 1.
      return {p.year - firstYear_, p.month - 1L, p.day - 1L};
    case DatePickerMode::DateAndTime:
      return {dayNumber(p) - firstDay_, p.hour, minuteRow};
    case DatePickerMode::Time:
      return {p.hour, minuteRow};
  }
  return {};
}

void DatePicker::showDate(double date) {
  if (!partsAdded_) return;
  base::DateParts p = zone().partsAt(date);
  std::vector<long> rows = rowsForDate(date);
  if (mode_ == DatePickerMode::Date) {
    // Year and month are selected first, then the day wheel is reloaded for that month's length
    // before its row is selected, so a day such as 31 has a row to land on.
    picker_->selectRow(rows[0], 0, false);
    picker_->selectRow(rows[1], 1, false);
    shownYear_ = p.year;
    shownMonth_ = p.month;
    picker_->reloadComponent(2);
    picker_->selectRow(rows[2], 2, false);
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) picker_->selectRow(rows[i], static_cast<long>(i), false);
}

double DatePicker::dateFromWheels() const {
  base::TimeZone z = zone();
  base::DateParts current = z.partsAt(date_);
  base::DateParts p = current;
  // A negative selected row is treated as row 0.
  auto row = [&](long wheel) { return std::max(0L, picker_->selectedRowInComponent(wheel)); };
  switch (mode_) {
    case DatePickerMode::Date:
      p.year = firstYear_ + static_cast<int>(row(0));
      p.month = static_cast<int>(row(1)) + 1;
      // The day is capped at the month's length: 31 picked after switching to a 30-day month
      // becomes 30.
      p.day = std::min(static_cast<int>(row(2)) + 1, base::daysInMonth(p.year, p.month));
      break;
    case DatePickerMode::DateAndTime: {
      base::DateParts day = civilFromDays(firstDay_ + row(0));
      p.year = day.year;
      p.month = day.month;
      p.day = day.day;
      p.hour = static_cast<int>(row(1));
      p.minute = static_cast<int>(row(2) * minuteInterval_);
      p.second = 0;
      p.millisecond = 0;
      break;
    }
    case DatePickerMode::Time:
      p.hour = static_cast<int>(row(0));
      p.minute = static_cast<int>(row(1) * minuteInterval_);
      p.second = 0;
      p.millisecond = 0;
      break;
  }
  // Falls back to the current date when the wheels name a local time the zone does not have.
  return z.timeOf(p).value_or(date_);
}

void DatePicker::wheelSettled(long wheel) {
  // Keeps the control alive through the action callbacks run by sendActionsForControlEvents.
  std::shared_ptr<View> keep = sharedView();
  if (mode_ == DatePickerMode::Date && wheel < 2) {
    // When the year or month changed, the day wheel's row count is refreshed before the date is
    // read.
    shownYear_ = firstYear_ + static_cast<int>(picker_->selectedRowInComponent(0));
    shownMonth_ = static_cast<int>(picker_->selectedRowInComponent(1)) + 1;
    picker_->reloadComponent(2);
  }
  double picked = dateFromWheels();
  double allowed = clamp(picked);
  // A date outside the bounds springs back.
  if (allowed != picked) showDate(allowed);
  // No event when the date ends where it was, including a pick clamped back to the current date.
  if (allowed == date_) return;
  date_ = allowed;
  sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace ui
