// The new-friends list: what each row's button and swipe send, the row leaving at once, the
// notification after a removal, the nothing-found view, and a refused operation bringing the
// swiped row back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "tests/tvl_ios/people/friends_fixture.h"
#include "tvl_ios/people/new_friends/TVLNewFriendsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

namespace {

using base::Value;
using namespace friendstest;

// The fixture's rows, in order: 12, 2, 10, 20, 22, 30, 31, 32, 11, 1, 21, 100.
constexpr long kFixtureRows = 12;

// Fixture for the new-friends list. It counts every KTVLDeleteNewFriendsNotification in posted, so
// tests can tell which operations announce a removal.
class NewFriendsTest : public FriendsScreenTest {
 protected:
  void SetUp() override {
    FriendsScreenTest::SetUp();
    // The observer is added after sign-in, so only posts made during the test itself are counted.
    signIn(3);
    removals = base::NotificationCenter::defaultCenter().addObserverForName(
        KTVLDeleteNewFriendsNotification, nullptr, [this](const base::Notification&) { ++posted; });
  }
  void TearDown() override {
    // The observer's block captures this, so it is removed before teardown and can no longer be
    // called on a destroyed fixture.
    base::NotificationCenter::defaultCenter().removeObserver(removals.get());
    FriendsScreenTest::TearDown();
  }
  // Creates a fresh list on each call, shows it and waits until idle, so the first load has been
  // answered.
  void open() {
    list = std::make_shared<TVLNewFriendsVC>();
    show(list);
    idle();
  }
  long rows() { return list->myTableView()->numberOfRowsInSection(0); }
  // The table builds cells only for rows on screen, so the row is scrolled to the middle and the
  // window laid out before the cell is fetched.
  std::shared_ptr<TVLNewFriendListCell> cellAt(long row) {
    list->myTableView()->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0),
                                                ui::TableViewScrollPosition::Middle, false);
    window->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLNewFriendListCell>(
        list->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0)));
  }
  // Swipes the row open and answers its one button.
  std::shared_ptr<kits::SwipeButton> swipeOpen(long row) {
    // A drag of -100 points slides the cell left to reveal its buttons; null comes back unless
    // exactly one button was revealed.
    auto cell = cellAt(row);
    kits::driving::swipeCell(cell, -100, clock.get());
    tvltest::settle(*clock);
    auto buttons = cell->revealedButtons();
    return buttons.size() == 1 ? buttons[0] : nullptr;
  }
  bool promptShown() {
    const auto& exception = list->exceptionView();
    // Shown means in the hierarchy, not hidden and of type 3; a view that is present but hidden
    // does not count.
    return exception->superview() && !exception->isHidden() && exception->exceptionViewType() == 3;
  }

  std::shared_ptr<TVLNewFriendsVC> list;
  std::shared_ptr<base::NotificationObserver> removals;
  // Removal notifications seen since SetUp.
  int posted = 0;
};

TEST_F(NewFriendsTest, ButtonsAndSwipesSendTheirOperations) {
  open();
  ASSERT_EQ(rows(), kFixtureRows);
  EXPECT_FALSE(promptShown());
  ASSERT_EQ(server->requestCount(kApply), 1u);
  EXPECT_EQ(lastForm(kApply).at("userID"), kUserID);

  struct Case {
    long row;
    bool swipe;  // else the row's button
    const char* title;
    const char* type;
    std::optional<std::string> weight;
    const char* objUserID;
    int posts;
  };
  // Row 1 appears twice, once through its button and once through its swipe, sending types 2 and 3
  // for the same user 20012. Only "立即添加" sends a weight, "20", and only the "取消" swipes post the
  // removal notification.
  const Case cases[] = {
      {0, false, "立即接受", "2", std::nullopt, "21005", 0},
      {1, false, "接受", "2", std::nullopt, "20012", 0},
      {3, false, "立即添加", "1", "20", "20015", 0},
      {11, true, "删除", "4", std::nullopt, "20013", 0},
      {6, true, "取消", "3", std::nullopt, "20018", 1},
      {1, true, "取消", "3", std::nullopt, "20012", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // These counters are read before the tap, so each case checks for exactly one more operation
    // and one more list load.
    size_t operations = server->requestCount(kOperate);
    size_t lists = server->requestCount(kApply);
    int postedBefore = posted;
    if (c.swipe) {
      auto button = swipeOpen(c.row);
      ASSERT_TRUE(button);
      EXPECT_EQ(button->titleForState(ui::ControlStateNormal), c.title);
      ASSERT_TRUE(ui::driving::tapOnScreen(button));
      // The row leaves before the server answers.
      EXPECT_EQ(rows(), kFixtureRows - 1);
    } else {
      auto cell = cellAt(c.row);
      EXPECT_EQ(cell->addBtn->titleForState(ui::ControlStateNormal), c.title);
      ASSERT_TRUE(ui::driving::tapOnScreen(cell->addBtn));
    }
    // Each operation is followed by a reload of the list; seeing that request means the operation
    // has been answered.
    answered([&] { return server->requestCount(kApply) == lists + 1; });
    idle();
    ASSERT_EQ(server->requestCount(kOperate), operations + 1);
    auto form = lastForm(kOperate);
    EXPECT_EQ(form.at("userID"), kUserID);
    EXPECT_EQ(form.at("type"), c.type);
    EXPECT_EQ(form.at("objUserID"), c.objUserID);
    // An absent weight field becomes nullopt, so it compares equal in the cases that expect no
    // weight.
    EXPECT_EQ(form.count("weight") ? std::optional(form.at("weight")) : std::nullopt, c.weight);
    EXPECT_EQ(posted - postedBefore, c.posts);
    // The reload brings back all twelve fixture rows, because the server answers with the same
    // list again.
    EXPECT_EQ(rows(), kFixtureRows) << "the refresh shows the server's list";
  }

  // Inactive buttons send nothing.
  size_t operations = server->requestCount(kOperate);
  // Rows 6, 8, 9 and 11 have inactive buttons, and tapping them reports no hit.
  for (long row : {6L, 8L, 9L, 11L}) EXPECT_FALSE(ui::driving::tapOnScreen(cellAt(row)->addBtn));
  idle();
  EXPECT_EQ(server->requestCount(kOperate), operations);

  // A row opens its user's page.
  ui::driving::tapRow(list->myTableView(), ui::IndexPath::indexPathForRow(2, 0));
  tvltest::settle(*clock);
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  // Row 2's user id is 21006.
  EXPECT_EQ(page->userID(), "21006");
  idle();
}

TEST_F(NewFriendsTest, TheNothingFoundViewComesWithAnEmptyListAndGoesWithRows) {
  // The empty answer covers only the first load; the header refresh below gets the fixture's
  // twelve rows.
  answerNext(kApply, {{"code", 200}, {"data", Value::array()}});
  open();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(promptShown());
  EXPECT_FALSE(ui::driving::tapOnScreen(list->exceptionView()->handleBtn())) << "nothing to press";
  list->myTableView()->triggerHeaderRefresh();
  answered([&] { return server->requestCount(kApply) == 2; });
  idle();
  EXPECT_EQ(rows(), kFixtureRows);
  EXPECT_FALSE(promptShown());
}

TEST_F(NewFriendsTest, DecliningTheLastRowEmptiesTheListAtOnce) {
  // The single row's id is a number.
  answerNext(kApply,
             {{"code", 200},
              {"data", Value::array({{{"userID", 20012}, {"userName", "江城"}, {"weight", 2}}})}});
  open();
  ASSERT_EQ(rows(), 1);
  answerNext(kApply, {{"code", 200}, {"data", Value::array()}});
  auto button = swipeOpen(0);
  ASSERT_TRUE(button);
  ASSERT_TRUE(ui::driving::tapOnScreen(button));
  // The swiped row is removed before the answer comes, so the list is empty at once.
  EXPECT_EQ(rows(), 0);
  answered([&] { return server->requestCount(kApply) == 2; });
  idle();
  EXPECT_EQ(lastForm(kOperate).at("objUserID"), "20012") << "a numeric id goes as its digits";
  // The removal posts the notification once, and the empty reload brings back the prompt.
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(promptShown());
}

TEST_F(NewFriendsTest, ARefusedOperationBringsTheSwipedRowBack) {
  open();
  // Only the operation is refused; the list reload that follows still returns the twelve fixture
  // rows.
  answerNext(kOperate, {{"code", 500}, {"msg", "操作失败"}});
  auto button = swipeOpen(11);
  ASSERT_TRUE(button);
  ASSERT_TRUE(ui::driving::tapOnScreen(button));
  EXPECT_EQ(rows(), kFixtureRows - 1);
  answered([&] { return server->requestCount(kApply) == 2; });
  idle();
  // The reload restores the removed row with its name, and the refused operation posts nothing.
  EXPECT_EQ(rows(), kFixtureRows);
  EXPECT_EQ(cellAt(11)->userNameLabel->text(), "陈默");
  EXPECT_EQ(posted, 0);
}

TEST_F(NewFriendsTest, RowsShowTheirCountdownsAndASwipedRowItsButton) {
  // The device time zone and the wall time are both set in Asia/Shanghai, so the countdowns read
  // the same on any machine.
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  clock->setWall(*base::parseDate("2026-12-14 23:00:00", "yyyy-MM-dd HH:mm:ss",
                                  *base::TimeZone::named("Asia/Shanghai")));
  open();
  // Made 2.5 hours before: 2.5 rounds to 2, so 22 hours are left.
  EXPECT_EQ(cellAt(0)->restTimeLabel->text(), "22h后自动接受");
  EXPECT_EQ(cellAt(2)->restTimeLabel->text(), "19h后自动添加");
  EXPECT_EQ(cellAt(5)->restTimeLabel->text(), "即将添加");
  // Scrolling back to the top puts row 1 on screen before it is swiped for the picture.
  list->myTableView()->setContentOffset(ui::Point(0, 0));
  window->layoutIfNeeded();
  ASSERT_TRUE(swipeOpen(1));
  picture("new_friends_swiped");
}

}  // namespace
