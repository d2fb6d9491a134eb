// The activity detail's header and rows: the header's lines by record (time, price, "今天", a
// long title, a second record), the launch row's credit, job line and height, the like row's
// edit button and height, and the share texts; with a picture of each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/controls/label.h"
#include "tests/tvl_ios/invitation/row_fixture.h"
#include "tvl_ios/activity/detail/TVLActivityShareTexts.h"
#include "tvl_ios/activity/detail/TVLDetailHeaderViewNib.h"
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCellNib.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewCellNib.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;
using rowtest::Page;

// 2016-05-20 00:30 in Shanghai (still the 19th in GMT), the rows' manual clock.
constexpr char kToday[] = "2016-05-20";

// Base activity record: a time two days after kToday, a text price, a position near the fixture's
// stored one, and a share URL on the local devserver.
Value record() {
  return {{"activityID", "2001"},
          {"posterImg", ""},
          {"activityName", "西湖夜游"},
          {"activityTime", "2016-05-22 19:30"},
          {"price", "35"},
          {"lat", "30.2610"},
          {"lng", "120.1580"},
          {"businessArea", "西湖"},
          {"businessAreaAddress", "北山街"},
          {"evaluation", "湖光夜色，适合三五好友慢慢走"},
          {"url", "http://127.0.0.1:8600/web/share/activity.html"}};
}

// `base` with `key` set to `value`, or without `key` when `value` is the text "(missing)".
Value with(Value base, const char* key, const Value& value) {
  // The "(missing)" marker lets a case table drop a key; any other value, null and numbers
  // included, is set as given.
  if (value == "(missing)") {
    base.erase(key);
  } else {
    base[key] = value;
  }
  return base;
}

// Frame edges worked out from origin plus size, for the layout checks.
double bottom(const ui::View& view) {
  return view.frame().origin.y + view.frame().size.height;
}
double right(const ui::View& view) {
  return view.frame().origin.x + view.frame().size.width;
}
double width() {
  return ui::Screen::mainScreen().bounds().size.width;
}

// Every test gets a stored position in SetUp, and TearDown clears it so it does not carry into
// other tests.
class PlayDetailRowsTest : public rowtest::RowTest {
 protected:
  void SetUp() override {
    RowTest::SetUp();
    TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  }
  void TearDown() override {
    TVLUserPassport::setCurrentCLLocation(nullptr);
    RowTest::TearDown();
  }
};

TEST_F(PlayDetailRowsTest, HeaderLinesFollowTheRecord) {
  struct Case {
    const char* what;
    Value record;
    bool timeShown;
    std::string price;  // "" for a hidden badge
    bool today;
  };
  // Only a text price gives a badge: "0" shows "免费", while a number, an empty text or no price
  // hides it; the day badge shows only for a full date and time on kToday.
  const Case cases[] = {
      {"plain", record(), true, "￥35", false},
      {"free", with(record(), "price", "0"), true, "免费", false},
      {"numeric price", with(record(), "price", 35), true, "", false},
      {"no price", with(record(), "price", "(missing)"), true, "", false},
      {"empty price", with(record(), "price", ""), true, "", false},
      {"no time", with(record(), "activityTime", "(missing)"), false, "￥35", false},
      {"today", with(record(), "activityTime", std::string(kToday) + " 19:30"), true, "￥35", true},
      {"today, free", with(with(record(), "price", "0"), "activityTime", "2016-05-20 08:00"), true,
       "免费", true},
      {"today without a price",
       with(with(record(), "price", 0), "activityTime", "2016-05-20 08:00"), true, "", true},
      // Ten characters are too few, and GMT's day is not the device's.
      {"day only", with(record(), "activityTime", kToday), true, "￥35", false},
      {"yesterday", with(record(), "activityTime", "2016-05-19 23:00"), true, "￥35", false},
  };
  Page page;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto header = TVLDetailHeaderViewFromNib();
    header->setData(c.record);
    double titleHeight = header->titleHeight.lock()->constant();
    EXPECT_EQ(header->timeLabel->isHidden(), !c.timeShown);
    // Without a time the distance takes its line and the evaluation gets two lines.
    double distanceY = titleHeight + 18 + (c.timeShown ? 20 : 0);
    EXPECT_DOUBLE_EQ(header->distanceLabel->frame().origin.y, distanceY);
    EXPECT_DOUBLE_EQ(header->evaluationLabel->frame().size.height, c.timeShown ? 13 : 30);
    EXPECT_EQ(header->evaluationLabel->numberOfLines(), c.timeShown ? 1 : 2);
    EXPECT_EQ(header->freeLabel->isHidden(), c.price.empty());
    if (!c.price.empty()) {
      EXPECT_EQ(header->freeLabel->text(), c.price);
    }
    EXPECT_EQ(header->dayLabel->isHidden(), !c.today);
    // The day badge sits 10 points under the evaluation: at the evaluation's left edge when there
    // is no price badge, otherwise 16 points right of it.
    double badgeY = bottom(*header->evaluationLabel) + 10;
    EXPECT_DOUBLE_EQ(header->dayLabel->frame().origin.y, badgeY);
    EXPECT_DOUBLE_EQ(header->dayLabel->frame().origin.x,
                     c.price.empty() ? header->evaluationLabel->frame().origin.x
                                     : right(*header->freeLabel) + 16);
    // Only three of the headers are drawn into the picture, each 145 points tall.
    if (std::string(c.what) == "plain" || std::string(c.what) == "no time" ||
        std::string(c.what) == "today without a price") {
      page.add(header, 145);
    }
  }
  page.write("activity_detail_headers");
}

TEST_F(PlayDetailRowsTest, TheHeaderMeasuresTheDistanceOnlyFromAStoredPosition) {
  auto header = TVLDetailHeaderViewFromNib();
  header->setData(record());
  // With a stored position the distance shows in km.
  EXPECT_EQ(header->distanceLabel->text(), "2.0km");
  // The session store answers 0,0 when nothing is stored: that is no position.
  TVLUserPassport::setCurrentCLLocation(nullptr);
  header->setData(record());
  EXPECT_EQ(header->distanceLabel->text(), "未知");
}

TEST_F(PlayDetailRowsTest, LongTitlePushesTheLinesDownAndASecondRecordLeavesOneSet) {
  auto header = TVLDetailHeaderViewFromNib();
  header->setData(record());
  double shortTitle = header->titleHeight.lock()->constant();
  double shortTime = header->timeLabel->frame().origin.y;
  // A one-line title is at least 18 points tall.
  EXPECT_GE(shortTitle, 18);

  header->setData(with(record(), "activityName",
                       "西湖夜游：从断桥出发沿白堤慢慢走到平湖秋月，再坐摇橹船看三潭印月的灯光"));
  double longTitle = header->titleHeight.lock()->constant();
  EXPECT_GT(longTitle, shortTitle);
  // The time line moves down by exactly the title's growth.
  EXPECT_DOUBLE_EQ(header->timeLabel->frame().origin.y, shortTime + (longTitle - shortTitle));

  // Labels are counted after a second setData, which shows the header reuses its labels instead of
  // adding a new set.
  long labels = 0;
  for (const auto& view : header->subviews()) {
    labels += std::dynamic_pointer_cast<ui::Label>(view) != nullptr;
  }
  // Title, time, distance, business area, address, evaluation, price and day: one each.
  EXPECT_EQ(labels, 8);
}

TEST_F(PlayDetailRowsTest, LaunchRowCreditJobLineAndHeight) {
  struct Case {
    Value credit;
    std::string shown;
  };
  // Missing, zero or negative credits show "0" whether they are text or numbers; a positive text
  // shows as it is, and a positive number shows nothing.
  const Case credits[] = {{"0", "0"}, {"(missing)", "0"}, {"-5", "0"},
                          {-5, "0"},  {"15", "15"},       {15, ""}};
  Value entry = {
      {"inviteID", "5012"}, {"userID", "10001"},    {"launchName", "苏晴"},
      {"launchAge", "24"},  {"sex", "1"},           {"constellation", "双鱼座"},
      {"job", "设计师"},    {"duties", "视觉设计"}, {"content", "周六晚上一起去断桥看夜景"},
      {"payCredit", "20"}};
  Page page;
  for (const Case& c : credits) {
    SCOPED_TRACE(c.credit.dump());
    auto cell = TVLPlayDetailViewCellFromNib();
    cell->setData(with(entry, "payCredit", c.credit));
    EXPECT_EQ(cell->creditNumberLable->text(), c.shown);
    // The credit is right-aligned 10 points from the screen edge, with the icon 6 points to its
    // left, whatever the text's width.
    EXPECT_DOUBLE_EQ(right(*cell->creditNumberLable), width() - 10);
    EXPECT_DOUBLE_EQ(right(*cell->tambletImage), cell->creditNumberLable->frame().origin.x - 6);
    // This row hides sex and constellation for every credit.
    EXPECT_TRUE(cell->sexButton->isHidden());
    EXPECT_TRUE(cell->constellationLabel->isHidden());
  }

  struct Job {
    Value job, duties;
    std::string line;
  };
  // Job and duties are joined by " · " when both are there; either alone stands by itself, and
  // null with missing gives an empty line in distanceLabel.
  const Job jobs[] = {{"设计师", "视觉设计", "设计师 · 视觉设计"},
                      {"(missing)", "视觉设计", "视觉设计"},
                      {"设计师", "", "设计师"},
                      {nullptr, "(missing)", ""}};
  for (const Job& j : jobs) {
    auto cell = TVLPlayDetailViewCellFromNib();
    cell->setData(with(with(entry, "job", j.job), "duties", j.duties));
    EXPECT_EQ(cell->distanceLabel->text(), j.line);
  }

  // 93 is the height with no content.
  EXPECT_EQ(TVLPlayDetailViewCell::heightForRowWithContent(""), 93);
  std::string longText =
      "周六晚上一起去断桥看夜景，走累了去湖边喝杯茶，再沿着白堤慢慢走回来，人多热闹，AA制，"
      "欢迎带上相机和好心情";
  double tall = TVLPlayDetailViewCell::heightForRowWithContent(longText);
  EXPECT_GT(tall, 93);
  auto cell = TVLPlayDetailViewCellFromNib();
  cell->setData(with(entry, "content", longText));
  // The content constraint is the row height less 76, so a taller text grows the row by the same
  // amount.
  EXPECT_DOUBLE_EQ(cell->contentHeightConstraint.lock()->constant(), tall - 76);
  page.add(cell, tall);
  auto plain = TVLPlayDetailViewCellFromNib();
  plain->setData(entry);
  page.add(plain, TVLPlayDetailViewCell::heightForRowWithContent("周六晚上一起去断桥看夜景"));
  page.write("activity_detail_launch_rows");
}

TEST_F(PlayDetailRowsTest, LikeRowEditButtonOnlyOnTheOwnRowAndItsHeight) {
  // The stored user matches the own row's userID, which decides who gets the edit button.
  TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小林"}});
  Value own = {{"eventRID", "88009"}, {"userID", "12"}, {"userName", "小林"},
               {"launchAge", 26},     {"sex", "0"},     {"content", ""}};
  Value other = {{"eventRID", "88001"},
                 {"userID", "10003"},
                 {"userName", "一个名字特别特别长的用户"},
                 {"launchAge", "22"},
                 {"sex", "1"},
                 {"content",
                  "想去很久了！周末有空的可以约，一起拍照一起走走，顺便吃个晚饭。"
                  "听说晚上湖边的灯很好看，断桥到白堤一路都有人唱歌，走累了还能坐船，"
                  "谁有兴趣的话留言告诉我吧"}};
  Page page;
  auto ownCell = TVLPlayDetailInterestCellFromNib();
  ownCell->setData(own);
  EXPECT_FALSE(ownCell->editBtn.lock()->isHidden());
  EXPECT_EQ(TVLPlayDetailInterestCell::heightForRowWithContent(""), 93);
  page.add(ownCell, 93);

  auto otherCell = TVLPlayDetailInterestCellFromNib();
  otherCell->setData(other);
  EXPECT_TRUE(otherCell->editBtn.lock()->isHidden());
  // A long name is held at kMaxNameWidth.
  EXPECT_EQ(otherCell->nameWidth.lock()->constant(), TVLPlayDetailInterestCell::kMaxNameWidth);
  double tall =
      TVLPlayDetailInterestCell::heightForRowWithContent(other["content"].get<std::string>());
  EXPECT_GT(tall, 93);
  page.add(otherCell, tall);

  // A row reused for another person loses the button.
  auto reused = TVLPlayDetailInterestCellFromNib();
  reused->setData(own);
  // Setting another person's row hides the button the own row had shown.
  reused->setData(other);
  EXPECT_TRUE(reused->editBtn.lock()->isHidden());
  // Logs out so the stored user does not reach later tests.
  TVLUserPassport::logout();
  page.write("activity_detail_like_rows");
}

TEST(ActivityShareTextsTest, TitleAndEscapedURL) {
  EXPECT_EQ(TVLActivityShareTitle(record()), "西湖夜游\n2016-05-22 19:30");
  // A non-text name and a missing time both become empty, leaving only the newline between them.
  EXPECT_EQ(
      TVLActivityShareTitle(with(with(record(), "activityName", 7), "activityTime", "(missing)")),
      "\n");
  EXPECT_EQ(TVLActivityShareURL(record()),
            "http://127.0.0.1:8600/web/share/activity.html?activityID=2001");
  // The activityID is percent-encoded: &, =, space and # become %26, %3D, %20 and %23.
  EXPECT_EQ(TVLActivityShareURL(with(record(), "activityID", "20&x=1 #")),
            "http://127.0.0.1:8600/web/share/activity.html?activityID=20%26x%3D1%20%23");
  // A null url leaves only the query, and a numeric ID is written as its digits.
  EXPECT_EQ(TVLActivityShareURL(with(with(record(), "url", nullptr), "activityID", 2001)),
            "?activityID=2001");
}

}  // namespace
