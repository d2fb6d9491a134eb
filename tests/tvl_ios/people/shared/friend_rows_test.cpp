// The friend rows: the relation button's looks by code (and a reused row that changes code),
// the lines a new-friends row shows, the "job · duties" line, the recommendation tag, the ids
// the buttons hand back and the one-pixel separators.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using base::Value;

// A row on a window, so touches reach it as they would on screen.
template <class Cell>
std::shared_ptr<ui::Window> onWindow(const std::shared_ptr<Cell>& cell) {
  // The window is made key and visible before the row goes onto it, so tapOnScreen can hit-test
  // the row's buttons the way a user's touch would.
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  // The row keeps its own nib height but takes the window's full width at y 100, so its buttons
  // lie inside the window's bounds.
  cell->setFrame(ui::Rect(0, 100, window->bounds().width(), cell->bounds().height()));
  window->addSubview(cell);
  // Lays the row out now so its buttons have their final frames before the first tap.
  window->layoutIfNeeded();
  return window;
}

// A button counts as active only when all three hold: it is shown, it takes touches, and it has
// the 0.7 border. A hidden or disabled button fails whatever its title says.
bool looksActive(const ui::Button& button) {
  return !button.isHidden() && button.isUserInteractionEnabled() &&
         button.layer().borderWidth() == 0.7;
}

// One recommendation cell gets several rows in turn, as a table reuses it, so each setData must
// undo what the previous row set on the button.
TEST(FriendRowsTest, ARecommendedRowReusedFromAddedToCodeZeroTakesTouchesAgain) {
  auto cell = TVLFriendRecommendCellFromNib();
  auto window = onWindow(cell);
  std::string handedID;
  // None of these rows hands back -1, so the value stays -1 only if the block never ran.
  long handedCode = -1;
  cell->setAddBlock([&](const std::string& userID, long code) {
    handedID = userID;
    handedCode = code;
  });

  // Code 100, given as a number, shows the added title on an inactive button.
  cell->setData({{"userID", "20030"}, {"userName", "林小满"}, {"weight", 100}});
  EXPECT_EQ(cell->addBtn->titleForState(ui::ControlStateNormal), "已添加");
  EXPECT_FALSE(looksActive(*cell->addBtn));
  // tapOnScreen reports whether the touch reached an enabled control. It returns false here and
  // handedCode is still -1, so the block did not run.
  EXPECT_FALSE(ui::driving::tapOnScreen(cell->addBtn));
  EXPECT_EQ(handedCode, -1);

  // Here the id is a number and the code is text. The cell reads both kinds, so "0" counts as code
  // 0.
  cell->setData({{"userID", 20021}, {"userName", "许嘉禾"}, {"weight", "0"}});
  EXPECT_EQ(cell->addBtn->titleForState(ui::ControlStateNormal), "加好友");
  EXPECT_TRUE(looksActive(*cell->addBtn));
  // An active button has this red title, rgb 251, 94, 94.
  EXPECT_EQ(cell->addBtn->titleColorForState(ui::ControlStateNormal), rgbColor(251, 94, 94));
  EXPECT_TRUE(ui::driving::tapOnScreen(cell->addBtn));
  EXPECT_EQ(handedID, "20021") << "a numeric id goes back as its digits";
  EXPECT_EQ(handedCode, 0);

  // A code outside the table hides the button rather than keeping the last row's.
  cell->setData({{"weight", 7}});
  EXPECT_TRUE(cell->addBtn->isHidden());
  EXPECT_FALSE(ui::driving::tapOnScreen(cell->addBtn));

  // Code 2 on the tab: "接受", and the touch hands (no id, 2).
  cell->setData({{"weight", 2}});
  EXPECT_EQ(cell->addBtn->titleForState(ui::ControlStateNormal), "接受");
  EXPECT_TRUE(ui::driving::tapOnScreen(cell->addBtn));
  // Each setData replaces the whole row. This row has no userID, so the id handed back is empty,
  // not the 20021 of the previous row.
  EXPECT_EQ(handedID, "");
  EXPECT_EQ(handedCode, 2);
}

TEST(FriendRowsTest, TheLinesOfAUserRow) {
  struct Case {
    Value row;
    const char* social;
    const char* tag;
  };
  // In these cases job and duties are joined with " · " when both are non-empty, and an empty or
  // null part is dropped. friendSource 2, as a number or as text, gives the mutual-friends tag;
  // any other source, or none, gives the shared-interests tag.
  const Case cases[] = {
      {{{"job", "互联网"}, {"duties", "产品经理"}, {"friendSource", 2}},
       "互联网 · 产品经理",
       "共同朋友"},
      {{{"job", "医疗"}, {"duties", nullptr}, {"friendSource", "2"}}, "医疗", "共同朋友"},
      {{{"job", ""}, {"duties", "律师"}, {"friendSource", 1}}, "律师", "共同兴趣"},
      {{{"job", ""}, {"duties", ""}}, "", "共同兴趣"},
      {Value::object(), "", "共同兴趣"},
  };
  // One cell serves every case, so each case also proves that nothing carries over from the case
  // before it.
  auto cell = TVLFriendRecommendCellFromNib();
  for (const Case& c : cases) {
    cell->setData(c.row);
    EXPECT_EQ(cell->socialInfoLabel->text(), c.social) << c.row.dump();
    EXPECT_EQ(cell->comFriendLabel->text(), c.tag) << c.row.dump();
    // No case has a userName, so the name label must be cleared every time.
    EXPECT_EQ(cell->userNameLabel->text(), "");
  }
  cell->setData({{"userName", "周舟"}});
  EXPECT_EQ(cell->userNameLabel->text(), "周舟");
  cell->setData({{"userName", 42}});
  EXPECT_EQ(cell->userNameLabel->text(), "") << "a name that is not text shows nothing";
}

TEST(FriendRowsTest, ANewFriendRowShowsItsSourceCountdownAndButtonByCode) {
  // A manual clock fixes "now", so the countdown lines come out the same on every run.
  auto clock = base::testing::installManualClock();
  // The created times are text with no zone, so the zone set here decides how they are read.
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  clock->setWall(*base::parseDate("2026-12-15 12:00:00", "yyyy-MM-dd HH:mm:ss",
                                  *base::TimeZone::named("Asia/Shanghai")));
  struct Case {
    Value weight;
    const char* source;
    const char* countdown;
    const char* button;  // "" hidden
    bool active;
  };
  // Every entry was made five hours ago.
  const Case cases[] = {
      {1, "", "", "已请求", false},
      {2, "", "", "接受", true},
      {"10", "推荐添加：邀约确认", "19h后自动添加", "立即添加", true},
      {20, "推荐添加：邀请码", "19h后自动添加", "立即添加", true},
      {"31", "推荐添加：通讯录好友", "", "已请求", false},
      {12, "推荐添加：邀约确认", "19h后自动接受", "立即接受", true},
      {"32", "推荐添加：通讯录好友", "19h后自动接受", "立即接受", true},
      {100, "", "", "已添加", false},
      {0, "", "", "", false},
      {5, "", "", "", false},
      {-12, "", "", "", false},
  };
  auto cell = TVLNewFriendListCellFromNib();
  auto window = onWindow(cell);
  long handedCode = -1;
  std::string handedID = "unset";
  // This cell's block takes the code first and the id second, the reverse of the recommendation
  // cell's block.
  cell->setAddBlock([&](long code, const std::string& userID) {
    handedCode = code;
    handedID = userID;
  });
  for (const Case& c : cases) {
    // The row before had every line and an active button, as a reused row would.
    cell->setData({{"weight", 22}, {"createTime", "2026-12-15 07:00:00"}});
    cell->setData(
        {{"userID", "20011"}, {"weight", c.weight}, {"createTime", "2026-12-15 07:00:00"}});
    EXPECT_EQ(cell->recommendLabel->text(), c.source) << c.weight;
    EXPECT_EQ(cell->restTimeLabel->text(), c.countdown) << c.weight;
    // The button is hidden exactly when the case names no title.
    EXPECT_EQ(cell->addBtn->isHidden(), std::string(c.button).empty()) << c.weight;
    if (!cell->addBtn->isHidden()) {
      EXPECT_EQ(cell->addBtn->titleForState(ui::ControlStateNormal), c.button) << c.weight;
    }
    EXPECT_EQ(looksActive(*cell->addBtn), c.active) << c.weight;
    // Reset before each tap so a code left by an earlier case cannot pass for this one.
    handedCode = -1;
    EXPECT_EQ(ui::driving::tapOnScreen(cell->addBtn), c.active) << c.weight;
    if (c.active) {
      // The code handed back is the one the cell parsed, so a text weight such as "10" arrives as
      // the number 10.
      EXPECT_EQ(handedCode, cell->weight());
      EXPECT_EQ(handedID, "20011");
    }
  }
  // Code 30 with a numeric createTime loses its countdown, but the button still takes a touch, so
  // the countdown and the button are decided separately. The numeric id goes back as its digits.
  cell->setData({{"userID", 20011}, {"weight", 30}, {"createTime", 1765800000}});
  EXPECT_EQ(cell->restTimeLabel->text(), "") << "a time that is not text gives no countdown";
  ASSERT_TRUE(ui::driving::tapOnScreen(cell->addBtn));
  EXPECT_EQ(handedID, "20011");
}

TEST(FriendRowsTest, SeparatorsAreOnePixelAndTheBadgeIsRound) {
  // One pixel in points, for example 0.5 at scale 2.
  const double pixel = 1 / ui::Screen::mainScreen().scale();
  auto recommend = TVLFriendRecommendCellFromNib();
  auto newFriend = TVLNewFriendListCellFromNib();
  auto entry = TVLFriendEnterCellFromNib();
  auto heading = TVLFriendRecommdTitleCellFromNib();
  // The rows hold their separator constraints by weak reference, so each one must still be alive
  // before its constant is read.
  for (const auto& line : {recommend->singleLineHeight, newFriend->bottomLineHeight,
                           entry->singleLineHeight, heading->singleLineHeight}) {
    ASSERT_TRUE(line.lock());
    EXPECT_DOUBLE_EQ(line.lock()->constant(), pixel);
    // The view the constraint sizes already has this height, so the constant has been applied to
    // layout, not only stored.
    EXPECT_DOUBLE_EQ(line.lock()->firstItem()->frame().height(), pixel);
  }
  EXPECT_EQ(entry->numNewLabel->layer().cornerRadius(), 7);
  // The heading row hides its time label and always carries a message.
  EXPECT_TRUE(heading->timeLabel->isHidden());
  EXPECT_FALSE(heading->msgLabel->text().empty());
}

}  // namespace
