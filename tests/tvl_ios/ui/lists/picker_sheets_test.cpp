// The two bottom-sheet pickers: geometry, the delayed backdrop, reporting only on confirm, and
// the GMT date text; rendered shown sheets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/run_loop.h"
#include "platform/base/time_zone.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/lists/TVLDatePickerView.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Records every report in order; a wheel report is nullopt when nothing was chosen.
class Form : public TVLPickerViewDelegate, public TVLDatePickerViewDelegate {
 public:
  void selectedItem(const std::shared_ptr<ui::PickerView>&,
                    const std::optional<std::string>& item) override {
    items.push_back(item);
  }
  void selectedItem(const std::shared_ptr<ui::DatePicker>&, const std::string& item) override {
    dates.push_back(item);
  }
  std::vector<std::optional<std::string>> items;
  std::vector<std::string> dates;
};

// A form screen: a 64-point bar with a button, and the sheet added to the screen at once.
class PickerSheetTest : public ::testing::Test {
 protected:
  // The screen is 375 by 667 and is not in a window. The bar counts taps so tests can see touches
  // reach it past the sheet's backdrop.
  void SetUp() override {
    clock = base::testing::installManualClock();
    screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    screen->setBackgroundColor(ui::Color::whiteColor());
    bar = std::make_shared<ui::Button>(ui::Rect(0, 0, 375, 64));
    bar->setBackgroundColor(rgbColor(43, 43, 54));
    bar->addAction([this](const auto&) { ++barTaps; }, ui::ControlEventTouchUpInside);
    screen->addSubview(bar);
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<ui::Button> bar;
  int barTaps = 0;
  std::shared_ptr<Form> form = std::make_shared<Form>();
};

TEST_F(PickerSheetTest, WheelSheetReportsOnlyOnConfirmWhatSelectedItemHolds) {
  auto sheet = TVLPickerView::create();
  sheet->setDelegate(form);
  screen->addSubview(sheet);
  // The sheet starts below the screen, 250 tall, with its 150-point wheel 30 below its top.
  EXPECT_EQ(sheet->frame(), ui::Rect(0, 667, 375, 250));
  EXPECT_EQ(sheet->pickerView()->frame(), ui::Rect(0, 30, 375, 150));
  // The backdrop is not added with the sheet: after 0.1 seconds it covers the screen below the
  // 64-point bar, 667 - 64 = 603 tall, just under the sheet.
  EXPECT_EQ(sheet->backdrop()->superview(), nullptr);
  tvltest::settle(*clock, 0.1);
  ASSERT_EQ(sheet->backdrop()->superview(), screen);
  EXPECT_EQ(sheet->backdrop()->frame(), ui::Rect(0, 64, 375, 603));
  auto& subs = screen->subviews();
  EXPECT_EQ(subs[subs.size() - 2], sheet->backdrop());  // just below the sheet

  // The rows are set, then the wheel reloads to show them.
  sheet->setDataSource({"北京", "上海", "广州", "深圳"});
  sheet->pickerView()->reloadAllComponents();

  // Confirming untouched reports nothing chosen (nil), then the caller's preset.
  sheet->show();
  EXPECT_TRUE(sheet->isShow());
  // Shown, the sheet rests on the bottom edge at 667 - 250 = 417 and the backdrop dims at 0.3.
  EXPECT_EQ(sheet->frame().minY(), 417);
  EXPECT_DOUBLE_EQ(sheet->backdrop()->alpha(), 0.3);
  ui::driving::tapView(sheet->confirmButton());
  EXPECT_FALSE(sheet->isShow());
  EXPECT_EQ(sheet->frame().minY(), 667);
  EXPECT_DOUBLE_EQ(sheet->backdrop()->alpha(), 0);
  ASSERT_EQ(form->items.size(), 1u);
  EXPECT_EQ(form->items[0], std::nullopt);

  // Moving the wheel in code does not set what is reported; confirm reports the value set with
  // setSelectedItem.
  sheet->pickerView()->selectRow(1, 0, false);
  sheet->setSelectedItem("上海");
  sheet->show();
  ui::driving::tapView(sheet->confirmButton());
  EXPECT_EQ(form->items.back(), "上海");

  // Spinning the wheel, then cancelling, tapping the backdrop or the bar reports nothing.
  sheet->show();
  // Spinning by touch to row 3 sets selectedItem, but nothing is reported without a confirm.
  ui::driving::spinPicker(sheet->pickerView(), 3, 0);
  EXPECT_EQ(sheet->selectedItem(), "深圳");
  EXPECT_EQ(sheet->numberOfRowsInComponent(sheet->pickerView(), 0), 4);
  EXPECT_EQ(sheet->pickerView()->rowSizeForComponent(0).height, 30);
  // y 30 is on the bar, above the backdrop's top at 64, so the bar gets the tap and the sheet
  // stays.
  ui::driving::tap(screen, ui::Point{100, 30});
  EXPECT_EQ(barTaps, 1);  // the bar stays usable
  EXPECT_TRUE(sheet->isShow());
  ui::driving::tap(screen, ui::Point{100, 300});  // the backdrop
  EXPECT_FALSE(sheet->isShow());
  sheet->show();
  ui::driving::tapView(sheet->cancelButton());
  EXPECT_FALSE(sheet->isShow());
  // Only the two confirms were reported.
  EXPECT_EQ(form->items.size(), 2u);

  // Hidden, the clear backdrop lets touches through.
  EXPECT_NE(ui::driving::tap(screen, ui::Point{100, 300}), sheet->backdrop());
}

TEST_F(PickerSheetTest, SheetWithoutSuperviewInTimeGetsNoBackdropAndStillWorks) {
  auto sheet = TVLPickerView::create();
  // Settling 0.2 seconds before the sheet has a superview lets the backdrop's delayed step pass,
  // so the sheet has to work without one.
  tvltest::settle(*clock, 0.2);
  screen->addSubview(sheet);
  EXPECT_EQ(sheet->backdrop()->superview(), nullptr);
  sheet->show();
  EXPECT_EQ(sheet->frame().minY(), 417);
  sheet->confirmPickerView();  // no delegate: it only closes
  EXPECT_EQ(sheet->frame().minY(), 667);
}

TEST_F(PickerSheetTest, DateSheetReportsTheWheelsClockValuesInGmt) {
  auto sheet = TVLDatePickerView::create();
  sheet->setDelegate(form);
  screen->addSubview(sheet);
  tvltest::settle(*clock, 0.1);
  // Date and time on the wheels; the date below is given in GMT.
  sheet->setPickerModel(ui::DatePickerMode::DateAndTime);
  EXPECT_EQ(sheet->pickerModel(), ui::DatePickerMode::DateAndTime);
  auto when = base::parseDate("2016-05-01 18:00", "yyyy-MM-dd HH:mm", base::TimeZone::gmt());
  ASSERT_TRUE(when);
  sheet->datePicker()->setDate(*when);
  sheet->show();
  EXPECT_EQ(sheet->frame().minY(), 417);
  // Closing through the backdrop reports nothing.
  ui::driving::tap(screen, ui::Point{100, 300});
  EXPECT_TRUE(form->dates.empty());

  sheet->show();
  // One hour on by touch, then confirm: the report is the wheel's value formatted in GMT with
  // seconds and offset.
  ui::driving::spinDatePicker(sheet->datePicker(), *when + 3600);
  ui::driving::tapView(sheet->confirmButton());
  ASSERT_EQ(form->dates.size(), 1u);
  EXPECT_EQ(form->dates[0], "2016-05-01 19:00:00 +0000");
  EXPECT_EQ(form->dates[0].substr(0, 16), "2016-05-01 19:00");
  EXPECT_EQ(sheet->frame().minY(), 667);
}

// Nothing is drawn under the wheel: a drag that starts there turns the column above it, on
// either sheet.
TEST_F(PickerSheetTest, ADragFromUnderTheWheelTurnsTheColumnAbove) {
  auto sheet = TVLPickerView::create();
  sheet->setDelegate(form);
  screen->addSubview(sheet);
  sheet->setDataSource({"北京", "上海", "广州", "深圳"});
  sheet->pickerView()->reloadAllComponents();
  sheet->show();
  tvltest::settle(*clock, 0.3);
  // The drag starts 220 below the sheet's top, 40 under the wheel's bottom at 417 + 180; 60 points
  // up at 30 a row turns the column two rows, from row 0 to row 2.
  ui::driving::Drag drag(screen, {187, 417 + 220});
  drag.moveBy({0, -60});
  drag.end();
  EXPECT_EQ(sheet->pickerView()->selectedRowInComponent(0), 2);
  EXPECT_EQ(sheet->selectedItem(), "广州");

  auto dates = TVLDatePickerView::create();
  screen->addSubview(dates);
  dates->setPickerModel(ui::DatePickerMode::DateAndTime);
  auto when = base::parseDate("2016-05-01 18:00", "yyyy-MM-dd HH:mm", base::TimeZone::gmt());
  ASSERT_TRUE(when);
  dates->datePicker()->setDate(*when);
  dates->show();
  tvltest::settle(*clock, 0.3);
  // Under the hour wheel: one row up.
  ui::driving::Drag hour(screen, {230, 417 + 240});
  // 30 points up is one hour row, so 18:00 becomes 19:00.
  hour.moveBy({0, -30});
  hour.end();
  EXPECT_EQ(dates->datePicker()->date(), *when + 3600);
}

TEST_F(PickerSheetTest, RendersShownSheets) {
  // What the screen shows with `sheet` up: the bar as it was, the page dimmed by the backdrop,
  // the white sheet on the bottom edge with its two titles in red over the wheel, and the
  // wheel's middle row in dark text.
  auto expectDrawn = [&](TVLPickerSheet& sheet, const ui::View& wheel, const std::string& name) {
    SCOPED_TRACE(name);
    auto picture = ui::Renderer::renderView(*screen);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(sheet.frame(), ui::Rect(0, 417, 375, 250));
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {187, 32}), rgbColor(43, 43, 54)));
    const double dimmed = 1 - TVLPickerSheet::kBackdropAlpha;
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {187, 240}),
                                   ui::Color(dimmed, dimmed, dimmed)));
    EXPECT_TRUE(
        tvltest::sameColor(tvltest::colorAt(*picture, {187, 437}), ui::Color::whiteColor()));
    auto isRed = [](const ui::Color& c) { return c.red() > 0.9 && c.green() < 0.5; };
    auto isDark = [](const ui::Color& c) { return c.red() + c.green() + c.blue() < 1.2; };
    for (const auto& [button, title] :
         {std::pair{sheet.cancelButton(), "取消"}, std::pair{sheet.confirmButton(), "确认"}}) {
      EXPECT_EQ(button->currentTitle(), title);
      ui::Rect shown = tvltest::frameIn(*button, *screen);
      EXPECT_TRUE(sheet.frame().contains(shown)) << title;
      EXPECT_TRUE(tvltest::showsIn(*picture, shown, isRed)) << title << " not drawn in red";
    }
    ui::Rect wheelFrame = tvltest::frameIn(wheel, *screen);
    EXPECT_TRUE(sheet.frame().contains(wheelFrame));
    // The 30-point row centred on the wheel, where the chosen row's text is drawn.
    ui::Rect middleRow(0, wheelFrame.midY() - 15, 375, 30);
    EXPECT_TRUE(tvltest::showsIn(*picture, middleRow, isDark)) << "the chosen row shows no text";
    ASSERT_TRUE(tvltest::writePicture(*screen, name));
  };

  auto wheel = TVLPickerView::create();
  screen->addSubview(wheel);
  wheel->setDataSource({"男", "女", "保密"});
  wheel->pickerView()->reloadAllComponents();
  // Settled before show so the backdrop is in place for the render.
  tvltest::settle(*clock, 0.1);
  wheel->show();
  tvltest::settle(*clock, 0.3);
  EXPECT_EQ(wheel->pickerView()->selectedRowInComponent(0), 0);
  expectDrawn(*wheel, *wheel->pickerView(), "picker_sheet");
  // Hidden and settled so the first sheet is off screen before the date sheet is drawn.
  wheel->hidden();
  tvltest::settle(*clock, 0.3);

  auto date = TVLDatePickerView::create();
  screen->addSubview(date);
  date->setPickerModel(ui::DatePickerMode::Date);
  date->datePicker()->setDate(*base::parseDate("1990-06-15", "yyyy-MM-dd", base::TimeZone::gmt()));
  tvltest::settle(*clock, 0.1);
  date->show();
  tvltest::settle(*clock, 0.3);
  expectDrawn(*date, *date->datePicker(), "date_picker_sheet");
}

}  // namespace
