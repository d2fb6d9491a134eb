// The launched-invitation row: day and time by the device's local date, the type badge, the
// credit badge, reuse, and a picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/invitation/joined/TVLSendInvViewCellNib.h"

namespace {

using base::Value;
using rowtest::Page;

// A complete many-person invitation that sets every field the cell reads. Tests change one field
// at a time through `with`.
Value invitation() {
  return {{"posterImg", ""},
          {"inviteType", "多人"},
          {"activityName", "海边烧烤派对"},
          {"userName", "周一鸣"},
          {"inviteTime", "2016-06-03 18:30"},
          {"payType", "AA制"},
          {"payCredit", "120"}};
}

// Works on a copy of `base`. A null `value` removes the key instead of storing null, so a "null"
// case tests a missing field.
Value with(Value base, const char* key, const Value& value) {
  if (value.is_null()) {
    base.erase(key);
  } else {
    base[key] = value;
  }
  return base;
}

class LaunchedRowTest : public rowtest::RowTest {
 protected:
  // Every test loads a fresh cell from the nib, so nothing carries over between tests.
  std::shared_ptr<TVLSendInvViewCell> cell = TVLSendInvViewCellFromNib();
};

TEST_F(LaunchedRowTest, TheDayAndTimeFollowTheLocalDate) {
  struct Case {
    std::string inviteTime, day, time;
  };
  // The first time falls on the local date and shows 今天, the next day shows 明天, and a later date
  // shows "06-03  周五" with two spaces before the weekday. A malformed "2016-06" is shown unchanged
  // in both labels.
  const Case cases[] = {{"2016-05-20 07:00", "今天", "07:00"},
                        {"2016-05-21 18:30", "明天", "18:30"},
                        {"2016-06-03 18:30", "06-03  周五", "18:30"},
                        {"2016-06", "2016-06", "2016-06"}};
  for (const Case& c : cases) {
    cell->configWithData(with(invitation(), "inviteTime", c.inviteTime));
    EXPECT_EQ(cell->dayLabel->text(), c.day) << c.inviteTime;
    EXPECT_EQ(cell->timeLabel->text(), c.time) << c.inviteTime;
    // The day label's width has to match its width constraint's constant, so the constraint is
    // resized for each day text.
    EXPECT_DOUBLE_EQ(cell->dayLabel->frame().size.width, cell->dayWidth->constant());
  }
}

TEST_F(LaunchedRowTest, TheCreditShowsTextAboveZeroAndTheCoinKeepsItsDistance) {
  struct Case {
    Value credit;
    std::string shown;
  };
  // Only text that reads as a number above zero is shown as itself. The text "0", the text "-5",
  // the number 120 (not text) and a missing key all show "0".
  const Case cases[] = {{"120", "120"}, {"0", "0"}, {"-5", "0"}, {120, "0"}, {nullptr, "0"}};
  for (const Case& c : cases) {
    cell->configWithData(with(invitation(), "payCredit", c.credit));
    EXPECT_EQ(cell->creditNumberLable->text(), c.shown) << c.credit;
    // The expected width is measured at font size 11, the same call the cell uses.
    double w = TVLSendInvViewCell::widthOfString(c.shown, 11);
    ui::Rect label = cell->creditNumberLable->frame();
    // The credit label ends 10 points before the page's right edge: with a text 20 points wide, it
    // starts 30 points short of Page::width().
    EXPECT_DOUBLE_EQ(label.origin.x, Page::width() - w - 10);
    ui::Rect icon = cell->tambletImage->frame();
    // The coin icon's right edge sits 6 points before the label starts, so it moves with the width
    // of the credit text.
    EXPECT_DOUBLE_EQ(icon.origin.x + icon.size.width, label.origin.x - 6);
    EXPECT_FALSE(cell->tambletImage->isHidden());
  }
}

TEST_F(LaunchedRowTest, ATwoPersonDateHasNoBadgeAndAReusedRowKeepsNothing) {
  // The reuse identifier is compared letter for letter, as it is spelled.
  EXPECT_EQ(cell->reuseIdentifier(), "TVLSendInvViewCellReuseIdentifer");
  EXPECT_TRUE(cell->posterImageView->clipsToBounds());
  cell->configWithData(invitation());
  EXPECT_FALSE(cell->multiplayerLabel->isHidden());
  EXPECT_EQ(cell->multiplayerLabel->text(), "多人");
  EXPECT_EQ(cell->activtityNameLabel->text(), "海边烧烤派对");
  EXPECT_EQ(cell->nameLabel->text(), "周一鸣");
  EXPECT_EQ(cell->partTypeLabel->text(), "AA制");
  // Configuring the same cell with only a two-person type hides the badge and empties its text.
  // Every other text is reset to "" and the credit to "0", so nothing from the first invitation
  // remains. The poster view still holds an image afterwards.
  cell->configWithData(Value{{"inviteType", "双人约会"}});
  EXPECT_TRUE(cell->multiplayerLabel->isHidden());
  EXPECT_EQ(cell->multiplayerLabel->text(), "");
  EXPECT_EQ(cell->activtityNameLabel->text(), "");
  EXPECT_EQ(cell->nameLabel->text(), "");
  EXPECT_EQ(cell->dayLabel->text(), "");
  EXPECT_EQ(cell->timeLabel->text(), "");
  EXPECT_EQ(cell->partTypeLabel->text(), "");
  EXPECT_EQ(cell->creditNumberLable->text(), "0");
  ASSERT_TRUE(cell->posterImageView->image());
}

TEST_F(LaunchedRowTest, TwoRowsRender) {
  Page page;
  std::vector<std::shared_ptr<TVLSendInvViewCell>> cells;
  for (const Value& row : {with(invitation(), "inviteTime", "2016-05-20 20:00"),
                           with(with(invitation(), "inviteType", "双人约会"), "payCredit", 5)}) {
    cells.push_back(TVLSendInvViewCellFromNib());
    cells.back()->configWithData(row);
    // Each row is stacked on the page at the cell's fixed row height.
    page.add(cells.back(), TVLSendInvViewCell::kRowHeight);
  }
  // Runs the page's check on the laid-out texts of both stacked rows.
  page.expectTextsInsideAndApart();
  // The badge only on the many-person row; the time after the day, however wide the day.
  EXPECT_FALSE(cells[0]->multiplayerLabel->isHidden());
  EXPECT_TRUE(cells[1]->multiplayerLabel->isHidden());
  for (const auto& c : cells) {
    EXPECT_LE(c->dayLabel->frame().maxX(), c->timeLabel->frame().minX());
  }
  // Writes the rendered page under this name.
  page.write("send_inv_view_cell");
}

}  // namespace
