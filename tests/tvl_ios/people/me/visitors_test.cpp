// The recent visitors: the grid and its item size, the relative visit times, no visitors, a
// failure with and without a message, a reorder by long press and a tap on a visitor; rendered
// grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/people/me/TVLVisitorsCell.h"
#include "tvl_ios/people/me/TVLVisitorsList.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace peopletest {
namespace {

using base::Value;

// Query string that identifies the visitors request to the test server; the answer counts,
// recorded requests and one-time answers in these tests are all looked up by it.
constexpr const char* kVisitors = "interface=User&api=VisitorsList";

class VisitorsTest : public PeopleScreenTest {
 protected:
  // Pushes a fresh screen and returns only after its load is done. The answer count is read before
  // the push, so waiting for before + 1 waits for this screen's own request even when earlier
  // screens were already answered. The run loop then spins until the API manager stops loading,
  // and the clock is settled so that animations finish.
  std::shared_ptr<TVLVisitorsList> open() {
    auto screen = std::make_shared<TVLVisitorsList>();
    const size_t before = server->answeredCount(kVisitors);
    push(screen);
    EXPECT_TRUE(server->waitForAnswers(kVisitors, before + 1));
    EXPECT_TRUE(base::RunLoop::main().runUntil(
        [&] { return !screen->visitorsListAPIManager()->isLoading(); }));
    tvltest::settle(*clock);
    return screen;
  }
  // Reads each visit's userName in the screen's current order, with "" for a visit that has none,
  // so tests can compare the order after loads and moves.
  static std::vector<std::string> names(const TVLVisitorsList& screen) {
    std::vector<std::string> shown;
    for (const auto& visit : screen.visitorsList()) shown.push_back(visit.value("userName", ""));
    return shown;
  }
  // True only when the exception view exists, sits in the view hierarchy and has type 3; a view
  // that was created but then removed counts as not shown.
  bool showsNothingFound(TVLVisitorsList& screen) {
    const auto& exception = screen.exceptionView();
    return exception && exception->superview() && exception->exceptionViewType() == 3;
  }
};

TEST_F(VisitorsTest, TheGridShowsTheVisitsInTheServersOrder) {
  // A fixed wall time keeps the relative times in the cells stable. The first visitor's "12-14"
  // lies more than five days back from it, so that cell shows the month and day.
  clock->setWall(*convertDateFromString("2026-12-20 12:00"));
  auto screen = open();
  // The request carries exactly one form field, the signed-in user's id.
  EXPECT_EQ(server->requests(kVisitors).back().form,
            (std::map<std::string, std::string>{{"userID", "12"}}));
  EXPECT_EQ(names(*screen),
            (std::vector<std::string>{"小林", "周晓雨", "陈一鸣", "王思琪", "李想"}));
  EXPECT_FALSE(showsNothingFound(*screen));
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  const ui::Size size = ui::Screen::mainScreen().bounds().size;
  const ui::Size item = TVLVisitorsList::itemSize();
  EXPECT_DOUBLE_EQ(item.width, size.width / 3);
  // The height is 168 points on a 736-point-tall screen and otherwise scales with height against
  // 667: a 667 screen gives 168, and an 812 screen gives 168 × 812 / 667 ≈ 204.5.
  EXPECT_DOUBLE_EQ(item.height, size.height == 736 ? 168 : 168 * size.height / 667);
  auto grid = screen->visitorsCollectionView();
  grid->layoutIfNeeded();
  EXPECT_EQ(grid->numberOfItemsInSection(0), 5);
  auto first = std::dynamic_pointer_cast<TVLVisitorsCell>(grid->cellForItemAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nameLabel->text(), "小林");
  EXPECT_EQ(first->timeLabel->text(), "12-14");
  // The badge and the time form one row centred on the cell.
  const ui::Rect row = first->sexAndTimeView->frame();
  EXPECT_NEAR(row.origin.x + row.size.width / 2, first->bounds().width() / 2, 0.5);
  // The row's width ends exactly at the time label's right edge, so no trailing space pulls the
  // centred row off centre.
  EXPECT_DOUBLE_EQ(row.size.width, first->timeLabel->frame().maxX());
  // Waits until the placeholder avatar has been replaced, so the picture shows a loaded avatar.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] {
    return first->headIV->image() != ui::Image::imageNamed("invitationList_default_avatar.png");
  }));
  picture("visitors_grid");

  std::vector<std::string> events;
  // Only this page's events are kept; a single page_begin and no page_end is expected while the
  // screen is still shown.
  for (const auto& event : kits::UsageStatistics::recordedEvents()) {
    if (event.value("page", "") == "RecentVisitorPage") events.push_back(event.value("event", ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"page_begin"}));
}

TEST_F(VisitorsTest, VisitTimesReadAsTheDeviceSeesThem) {
  clock->setWall(1781000000.5);  // a wall time mid-minute
  struct Case {
    double secondsAgo;  // before the minute's start
    const char* text;
  };
  // Each case counts seconds back from the start of the current minute. 3580 s is 59.67 minutes
  // and reads "60分钟前"; 85200 s is 23.67 hours and reads "24小时前"; 396000 s is 4.58 days and reads
  // "5天前"; exactly five days still reads in days.
  const Case cases[] = {
      {59, "刚刚"},
      {90, "2分钟前"},  // 1.5 rounds to even
      {59 * 60 + 40, "60分钟前"},
      {23 * 3600 + 40 * 60, "24小时前"},
      {86400, "1天前"},
      {4 * 86400 + 14 * 3600, "5天前"},
      {5 * 86400, "5天前"},
      {-3600, "刚刚"},  // a visit in the future
  };
  // "Now" is cut to the minute; the visits count back from that.
  const double nowMinute = std::floor(getLocalTimeNow(base::now()) / 60) * 60;
  for (const Case& c : cases) {
    // The string handed to the cell is the date and time to the second, its first 19 characters.
    const std::string visit = base::dateDescription(nowMinute - c.secondsAgo).substr(0, 19);
    EXPECT_EQ(TVLVisitorsCell::timeIntervalFormDate(visit), c.text) << visit;
  }
  // One minute past five days falls out of the relative range, so the text becomes the month and
  // day, characters 5 to 9 of the date. A string without seconds and a bare date are read the same
  // way.
  const std::string older = base::dateDescription(nowMinute - 5 * 86400 - 60).substr(0, 19);
  EXPECT_EQ(TVLVisitorsCell::timeIntervalFormDate(older), older.substr(5, 5));
  EXPECT_EQ(TVLVisitorsCell::timeIntervalFormDate(older.substr(0, 16)), older.substr(5, 5));
  EXPECT_EQ(TVLVisitorsCell::timeIntervalFormDate("2026-05-01"), "05-01");
  // A string that does not parse as a date gives an empty text.
  EXPECT_EQ(TVLVisitorsCell::timeIntervalFormDate("昨天"), "");
}

TEST_F(VisitorsTest, NoVisitorsAndFailures) {
  server->addOneTimeAnswer(kVisitors,
                           devserver::Answer::json({{"code", 200}, {"data", Value::array()}}));
  auto none = open();
  EXPECT_TRUE(showsNothingFound(*none));
  // The button is either out of the hierarchy or hidden, so this view offers no action.
  EXPECT_FALSE(none->exceptionView()->handleBtn()->superview() &&
               !none->exceptionView()->handleBtn()->isHidden());
  EXPECT_EQ(none->visitorsCollectionView()->numberOfItemsInSection(0), 0);
  EXPECT_FALSE(none->chatHUD()->isShown());
  // Popping and settling before the next open gives each open a fresh screen, so one case's toast
  // cannot leak into the next.
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  struct Case {
    Value msg;
    const char* toast;  // "" for none
  };
  // A non-empty message is shown as a toast; an empty or null message shows none.
  const Case cases[] = {{"访客记录暂不可用", "访客记录暂不可用"}, {"", ""}, {nullptr, ""}};
  for (const Case& c : cases) {
    server->addOneTimeAnswer(kVisitors, devserver::Answer::json({{"code", 500}, {"msg", c.msg}}));
    auto failed = open();
    auto toast = kits::driving::lastShownToast();
    EXPECT_EQ(toast ? toast->text() : "", c.toast);
    EXPECT_TRUE(failed->visitorsList().empty());
    // A failure leaves the list empty without the nothing-found view, unlike an empty answer.
    EXPECT_FALSE(showsNothingFound(*failed));
    EXPECT_FALSE(failed->chatHUD()->isShown());
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

TEST_F(VisitorsTest, ALongPressSwapsTwoVisitorsAndATapOpensOnesPage) {
  auto screen = open();
  auto grid = screen->visitorsCollectionView();
  grid->layoutIfNeeded();
  // Centre of a grid cell, converted with no target view, in the coordinates the window-level drag
  // takes.
  auto centre = [&](long item) {
    return grid->convertPointToView(grid->cellForItemAtIndexPath({0, item})->center(), nullptr);
  };
  // Dragging item 0 onto item 2 swaps the two and leaves the middle item in place.
  ui::driving::longPressAndDrag(window, centre(0), centre(2), *clock);
  tvltest::settle(*clock);
  EXPECT_EQ(names(*screen),
            (std::vector<std::string>{"陈一鸣", "周晓雨", "小林", "王思琪", "李想"}));
  EXPECT_EQ(std::dynamic_pointer_cast<TVLVisitorsCell>(grid->cellForItemAtIndexPath({0, 0}))
                ->nameLabel->text(),
            "陈一鸣");
  // The reorder is local: no new request is sent.
  EXPECT_EQ(server->requests(kVisitors).size(), 1u);

  // After the swap, item 1 is still the second visitor, whose id is 21040.
  ui::driving::tapItem(grid, {0, 1});
  tvltest::settle(*clock);
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(navigation->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->userID(), "21040");
}

}  // namespace
}  // namespace peopletest
