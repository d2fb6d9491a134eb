/*
 * Tests the date picker's wheels in its date, date-and-time and time modes. The fixture installs a
 * manual clock at 2024-05-01 08:30 GMT, so "today" is fixed, sets the picker's zone to GMT and
 * counts value-changed actions in changes. The helper gmt parses a GMT time, and shown reads the
 * label of the selected row of one wheel. Tests set dates both directly and by spinning wheels,
 * then check the labels, row counts, bounds and change counts.
 */
#include "platform/ui/lists/date_picker.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/picker_view.h"

namespace ui {
namespace {

double gmt(const char* text) {
  // The parse result is dereferenced unchecked, so only well-formed strings may be passed.
  return *base::parseDate(text, "yyyy-MM-dd HH:mm", base::TimeZone::gmt());
}

std::string shown(const std::shared_ptr<DatePicker>& picker, long component) {
  auto wheels = picker->pickerView();
  auto label = std::dynamic_pointer_cast<Label>(
      wheels->viewForRow(wheels->selectedRowInComponent(component), component));
  // A row view that is not a label shows as "(none)".
  return label ? label->text() : "(none)";
}

class DatePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock(gmt("2024-05-01 08:30"));
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    picker = std::make_shared<DatePicker>(Rect{0, 451, 375, 216});
    picker->setTimeZone(base::TimeZone::gmt());
    root->addSubview(picker);
    picker->addAction([this](const std::shared_ptr<Control>&) { ++changes; },
                      ControlEventValueChanged);
    root->layoutIfNeeded();
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<View> root;
  std::shared_ptr<DatePicker> picker;
  int changes = 0;
};

TEST_F(DatePickerTest, DateModeWheelsPickADayWithinTheBounds) {
  picker->setDatePickerMode(DatePickerMode::Date);
  picker->setMinimumDate(gmt("2000-01-01 00:00"));
  picker->setMaximumDate(gmt("2024-05-01 23:59"));
  picker->setDate(gmt("1990-03-15 10:00"));  // before the minimum: clamped
  EXPECT_EQ(picker->date(), gmt("2000-01-01 00:00"));
  picker->setDate(gmt("2020-02-10 10:00"));
  EXPECT_EQ(shown(picker, 0), "2020年");
  EXPECT_EQ(shown(picker, 1), "2月");
  EXPECT_EQ(shown(picker, 2), "10日");
  // 2020 is a leap year, so February has 29 day rows.
  EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(2), 29);  // a leap February
  // Setting the date from code fires no value-changed action.
  EXPECT_EQ(changes, 0);

  driving::spinDatePicker(picker, gmt("2023-12-31 10:00"));
  EXPECT_EQ(picker->date(), gmt("2023-12-31 10:00"));  // the time of day is kept
  EXPECT_GT(changes, 0);
  EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(2), 31);

  // The user cannot leave the bounds: December 2024 springs back to the maximum.
  driving::spinPicker(picker->pickerView(), picker->rowsForDate(gmt("2024-01-01 00:00"))[0], 0);
  EXPECT_EQ(picker->date(), gmt("2024-05-01 23:59"));
  EXPECT_EQ(shown(picker, 1), "5月");
  EXPECT_EQ(shown(picker, 2), "1日");
}

TEST_F(DatePickerTest, DateAndTimeModeStepsMinutesAndNamesToday) {
  picker->setMinuteInterval(15);
  picker->setMinuteInterval(7);  // does not divide an hour: ignored
  EXPECT_EQ(picker->minuteInterval(), 15);
  picker->setDate(gmt("2024-05-01 08:30"));
  EXPECT_EQ(shown(picker, 0), "今天");
  EXPECT_EQ(shown(picker, 1), "08");
  EXPECT_EQ(shown(picker, 2), "30");
  // Fifteen-minute steps leave four rows: 00, 15, 30 and 45.
  EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(2), 4);

  driving::spinDatePicker(picker, gmt("2024-05-03 21:45"));
  EXPECT_EQ(picker->date(), gmt("2024-05-03 21:45"));
  // 3 May 2024 is a Friday, shown with its month and day because it is not today.
  EXPECT_EQ(shown(picker, 0), "5月3日 周五");
  EXPECT_EQ(shown(picker, 2), "45");

  // The device's zone is used unless one is set.
  picker->setTimeZone(base::TimeZone::named("Asia/Shanghai"));
  // Shanghai is eight hours ahead of GMT, so 21:45 on 3 May shows as 05:45 on Saturday 4 May.
  EXPECT_EQ(shown(picker, 0), "5月4日 周六");
  EXPECT_EQ(shown(picker, 1), "05");
}

TEST_F(DatePickerTest, TimeModeKeepsTheDay) {
  picker->setDatePickerMode(DatePickerMode::Time);
  picker->setDate(gmt("2024-06-10 09:05"));
  EXPECT_EQ(picker->pickerView()->numberOfComponents(), 2);
  driving::spinDatePicker(picker, gmt("2024-06-10 17:40"));
  EXPECT_EQ(picker->date(), gmt("2024-06-10 17:40"));
  // The hour and the minute wheels both move, and two value changes are counted.
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace ui
