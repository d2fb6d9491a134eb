// The invitation list row: credit badge, type badge, job line, day and time by the device's
// local date, the distance and its gap, reuse, the avatar tap, and pictures with and without
// the distance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/driving/ui/touches.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;
using rowtest::Page;

// A full list record with only text values. Each test changes one key of it through with().
Value record() {
  return {{TVLInvitationListReformerInviteID, "3301"},
          {TVLInvitationListReformerUserName, "林晓"},
          {TVLInvitationListReformerUserID, "20001"},
          {TVLInvitationListReformerUserImg, ""},
          {TVLInvitationListReformerLat, "22.5431"},
          {TVLInvitationListReformerLng, "114.0579"},
          {TVLInvitationListReformerActivityName, "周末一起去看《星际穿越》重映"},
          {TVLInvitationListReformerInviteTime, "2016-05-03 19:30"},
          {TVLInvitationListReformerInviteType, "多人"},
          {TVLInvitationListReformerPayType, "我买单"},
          {TVLInvitationListReformerCredit, "30"},
          {TVLInvitationListReformerJob, "互联网"},
          {TVLInvitationListReformerDuties, "产品经理"}};
}

Value with(Value base, const char* key, const Value& value) {
  // A null removes the key, except for the job key, which keeps an explicit null. This lets
  // with(r, key, nullptr) test a missing field for every other key.
  if (value.is_null() && std::string(key) != TVLInvitationListReformerJob) {
    base.erase(key);
  } else {
    base[key] = value;
  }
  return base;
}

// Each test gets its own cell from the nib.
class InvitationListCellTest : public rowtest::RowTest {
 protected:
  std::shared_ptr<TVLInvitationListCell> cell = TVLInvitationListCellFromNib();
};

TEST_F(InvitationListCellTest, TheCreditShowsAboveZeroUnchangedElseZeroRightAligned) {
  struct Case {
    Value credit;
    std::string shown;
  };
  // Only a positive number given as text shows, and it shows exactly as sent ("007" stays "007").
  // An empty, negative or non-numeric text, a JSON number and a missing key all show "0".
  const Case cases[] = {{"30", "30"}, {"007", "007"}, {"0", "0"}, {"", "0"},
                        {"-3", "0"},  {"abc", "0"},   {30, "0"},  {nullptr, "0"}};
  for (const Case& c : cases) {
    cell->configWithData(with(record(), TVLInvitationListReformerCredit, c.credit));
    EXPECT_EQ(cell->creditNumberLable->text(), c.shown) << c.credit;
    // The label is sized to its text at font size 11 and ends 10 points before the page's right
    // edge. For example, with a text width of 20 on a page 375 wide, it starts at x = 345 and the
    // credit icon ends at 339.
    double w = TVLInvitationListCell::widthOfString(c.shown, 11);
    ui::Rect label = cell->creditNumberLable->frame();
    EXPECT_DOUBLE_EQ(label.origin.x, Page::width() - w - 10);
    EXPECT_DOUBLE_EQ(label.size.width, w);
    ui::Rect icon = cell->tambletImage->frame();
    EXPECT_DOUBLE_EQ(icon.origin.x + icon.size.width, label.origin.x - 6);
    // The icon shows even when the credit reads "0".
    EXPECT_FALSE(cell->tambletImage->isHidden());
  }
  ASSERT_TRUE(cell->tambletImage->image());
}

TEST_F(InvitationListCellTest, TheTypeBadgeShowsOnlyForManyPeople) {
  cell->configWithData(record());
  EXPECT_FALSE(cell->inviteTypeLabel->isHidden());
  EXPECT_EQ(cell->inviteTypeLabel->text(), "多人");
  // Any type other than the text "多人" hides the badge and empties its text. This includes an empty
  // text and a number, and it keeps a reused cell from showing an old badge.
  for (const Value& type : {Value("双人约会"), Value(""), Value(7)}) {
    cell->configWithData(with(record(), TVLInvitationListReformerInviteType, type));
    EXPECT_TRUE(cell->inviteTypeLabel->isHidden()) << type;
    EXPECT_EQ(cell->inviteTypeLabel->text(), "");
  }
}

TEST_F(InvitationListCellTest, TheJobLineJoinsWhatIsPresent) {
  struct Case {
    Value job, duties;
    std::string line;
  };
  // Job and duties are joined with " · " only when both are non-empty; a null counts as empty.
  const Case cases[] = {{"互联网", "产品经理", "互联网 · 产品经理"},
                        {"互联网", "", "互联网"},
                        {"", "产品经理", "产品经理"},
                        {nullptr, "产品经理", "产品经理"},
                        {nullptr, nullptr, ""},
                        {"", "", ""}};
  for (const Case& c : cases) {
    // Set directly rather than through with(), so a null job and null duties both stay in the
    // record as nulls.
    Value r = record();
    r[TVLInvitationListReformerJob] = c.job;
    r[TVLInvitationListReformerDuties] = c.duties;
    cell->configWithData(r);
    EXPECT_EQ(cell->socialInfo->text(), c.line) << c.job << " " << c.duties;
  }
}

TEST_F(InvitationListCellTest, TheDayFollowsTheLocalDateJustAfterMidnight) {
  // 00:30 in Shanghai on 2016-05-20 while GMT still reads 2016-05-19.
  struct Case {
    std::string inviteTime, day, time;
  };
  // With the clock just after midnight on 2016-05-20 local time, the 20th reads 今天 and the 21st
  // 明天. Other dates show MM-DD, two spaces and the weekday. A text that does not split into date
  // and time shows whole in both labels.
  const Case cases[] = {
      {"2016-05-20 19:30", "今天", "19:30"},
      {"2016-05-21 08:00", "明天", "08:00"},
      {"2016-05-19 23:00", "05-19  周四", "23:00"},
      {"2016-05-03 19:30", "05-03  周二", "19:30"},
      {"2016-05", "2016-05", "2016-05"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    cell->configWithData(with(record(), TVLInvitationListReformerInviteTime, c.inviteTime));
    EXPECT_EQ(cell->activityDateLabel->text(), c.day) << c.inviteTime;
    EXPECT_EQ(cell->activityTimeLabel->text(), c.time) << c.inviteTime;
  }
  // Half a minute before midnight the same meeting is tomorrow's.
  clock->setWall(rowtest::kJustAfterMidnight - 31 * 60);
  // Moving the clock back 31 minutes from 00:30 gives 23:59 on the 19th. The same meeting then
  // reads 明天, so the day is worked out from the clock at each configure.
  cell->configWithData(with(record(), TVLInvitationListReformerInviteTime, "2016-05-20 19:30"));
  EXPECT_EQ(cell->activityDateLabel->text(), "明天");
  // The day, time and pay-type widths follow the texts.
  EXPECT_GT(cell->constantOne->constant(), 0);
  // The date label's width is the value of constantOne.
  EXPECT_DOUBLE_EQ(cell->activityDateLabel->frame().size.width, cell->constantOne->constant());
  EXPECT_GT(cell->constantThree->constant(), cell->constantTwo->constant());
}

// Only the JSON number 1 for hasDistance shows the distance. The loop below shows that 0, the text
// "1", true and a missing key all hide it.
TEST_F(InvitationListCellTest, TheDistanceShowsOnlyForTheNumberOneAndIsUnknownWithoutAPlace) {
  Value shown = with(record(), "hasDistance", 1);
  cell->configWithData(shown);
  // With no own position the label reads 未知. Its width is fitted to that text at size 11, and the
  // job line keeps a 10-point gap after it.
  EXPECT_EQ(cell->distanceLabel->text(), "未知");  // no own position yet
  EXPECT_FALSE(cell->distanceLabel->isHidden());
  EXPECT_EQ(cell->distanceWidth->constant(), TVLInvitationListCell::widthOfString("未知", 11));
  EXPECT_EQ(cell->socialInfoLeading->constant(), 10);

  // The own position is 0.01 degree of latitude south of the record, about 1.1 km, so the label
  // shows a text containing "km".
  TVLUserPassport::setCurrentCLLocation({{"latitude", "22.5331"}, {"longitude", "114.0579"}});
  cell->configWithData(shown);
  EXPECT_NE(cell->distanceLabel->text(), "未知");
  EXPECT_NE(cell->distanceLabel->text().find("km"), std::string::npos);
  // Latitudes 0.9 and -0.5, a longitude of 0 and an empty longitude each read as no place, so 未知
  // returns even with a known own position.
  for (const auto& [key, value] : {std::pair{TVLInvitationListReformerLat, "0.9"},
                                   std::pair{TVLInvitationListReformerLat, "-0.5"},
                                   std::pair{TVLInvitationListReformerLng, "0"},
                                   std::pair{TVLInvitationListReformerLng, ""}}) {
    cell->configWithData(with(shown, key, value));
    EXPECT_EQ(cell->distanceLabel->text(), "未知") << key << "=" << value;
  }

  // When the distance is hidden, both its width and the job line's leading gap drop to 0. After
  // layout, the job line then starts where the distance label does.
  for (const Value& flag : {Value(0), Value("1"), Value(true), Value(nullptr)}) {
    cell->configWithData(flag.is_null() ? record() : with(record(), "hasDistance", flag));
    EXPECT_TRUE(cell->distanceLabel->isHidden()) << flag;
    EXPECT_EQ(cell->distanceWidth->constant(), 0);
    EXPECT_EQ(cell->socialInfoLeading->constant(), 0);
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->socialInfo->frame().origin.x, cell->distanceLabel->frame().origin.x);
  }
}

TEST_F(InvitationListCellTest, AReusedRowShowsNothingOfItsLastRecord) {
  // The nib fixes the reuse id, a half-point separator, a clipped avatar and a badge corner radius
  // of 7.
  EXPECT_EQ(cell->reuseIdentifier(), "TVLInvitationListCell");
  EXPECT_DOUBLE_EQ(cell->singleLine->frame().size.height, 0.5);
  EXPECT_TRUE(cell->avatarImageView->clipsToBounds());
  EXPECT_EQ(cell->inviteTypeLabel->layer().cornerRadius(), 7);
  cell->configWithData(with(record(), "hasDistance", 1));
  // The new record has only a user name, and it is a number. Every label must lose the previous
  // record's text, the credit falls back to "0", and the avatar still gets an image.
  cell->configWithData(Value{{TVLInvitationListReformerUserName, 12}});
  EXPECT_EQ(cell->userNameLabel->text(), "");
  EXPECT_EQ(cell->socialInfo->text(), "");
  EXPECT_TRUE(cell->distanceLabel->isHidden());
  EXPECT_TRUE(cell->inviteTypeLabel->isHidden());
  EXPECT_EQ(cell->activityNameLabel->text(), "");
  EXPECT_EQ(cell->activityDateLabel->text(), "");
  EXPECT_EQ(cell->activityTimeLabel->text(), "");
  EXPECT_EQ(cell->payTypeLabel->text(), "");
  EXPECT_EQ(cell->creditNumberLable->text(), "0");
  EXPECT_EQ(cell->data(), (Value{{TVLInvitationListReformerUserName, 12}}));
  ASSERT_TRUE(cell->avatarImageView->image());

  // A shared record is kept, not copied: a long answer costs its rows nothing more.
  auto shared = std::make_shared<const Value>(record());
  // Given a shared record, the cell keeps that very object; the address comparison below checks
  // this.
  cell->configWithData(shared);
  EXPECT_EQ(&cell->data(), shared.get());
  EXPECT_EQ(cell->userNameLabel->text(),
            base::stringValue(*shared, TVLInvitationListReformerUserName));
}

TEST_F(InvitationListCellTest, TheAvatarTapRunsTheBlockWhenOneIsSet) {
  cell->configWithData(record());
  // A tap before any block is set must do nothing.
  ui::driving::tapView(cell->avatarImageView);  // no block: nothing happens
  int taps = 0;
  cell->setShowPersonalVCBlock([&] { ++taps; });
  // Configuring again must not add a second tap handler, so one avatar tap counts once. A tap on
  // the activity name counts none.
  cell->configWithData(record());  // configuring again adds no second tap
  ui::driving::tapView(cell->avatarImageView);
  ui::driving::tapView(cell->activityNameLabel);
  EXPECT_EQ(taps, 1);
}

TEST_F(InvitationListCellTest, RowsWithAndWithoutTheDistanceRender) {
  TVLUserPassport::setCurrentCLLocation({{"latitude", "22.5331"}, {"longitude", "114.0579"}});
  Page page;
  // The first row has a distance and today's date. The second has another type, no duties, a long
  // name and a four-digit credit. The third has a distance flag with latitude "0" and a zero
  // credit.
  Value rows[] = {
      with(with(record(), "hasDistance", 1), TVLInvitationListReformerInviteTime,
           "2016-05-20 19:30"),
      with(with(record(), TVLInvitationListReformerInviteType, "双人约会"),
           TVLInvitationListReformerInviteTime, "2016-05-21 12:00"),
      with(with(with(record(), "hasDistance", 1), TVLInvitationListReformerLat, "0"),
           TVLInvitationListReformerCredit, "0"),
  };
  rows[1][TVLInvitationListReformerDuties] = "";
  rows[1][TVLInvitationListReformerUserName] = "一个名字起得非常非常长的发起人";
  rows[1][TVLInvitationListReformerCredit] = "1200";
  std::vector<std::shared_ptr<TVLInvitationListCell>> cells;
  for (const Value& row : rows) {
    cells.push_back(TVLInvitationListCellFromNib());
    cells.back()->configWithData(row);
    // Every row is added at the cell's fixed row height.
    page.add(cells.back(), TVLInvitationListCell::kRowHeight);
  }
  page.expectTextsInsideAndApart();
  // The job line keeps its gap after a distance, and takes the distance's place without one.
  EXPECT_DOUBLE_EQ(cells[0]->socialInfo->frame().minX(),
                   cells[0]->distanceLabel->frame().maxX() + 10);
  // The second row has no hasDistance, so its distance is hidden and the job line moves into its
  // place.
  EXPECT_TRUE(cells[1]->distanceLabel->isHidden());
  EXPECT_DOUBLE_EQ(cells[1]->socialInfo->frame().minX(), cells[1]->distanceLabel->frame().minX());
  // Latitude "0" reads as no place even with a known own position.
  EXPECT_EQ(cells[2]->distanceLabel->text(), "未知");
  page.write("invitation_list_cell");
}

}  // namespace
