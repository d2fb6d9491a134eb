// Another user's liked activities driven headlessly against the devserver: the HUD and the
// rows, a cached first page followed by the network, the empty page, a failed pull-down, a row
// opening the web page, and the two paths nothing reaches, sent in the signed-in user's name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/statistics/usage_statistics.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace {

using base::Value;
using detailtest::kOwnID;

// Query strings that pick out the list, like and unlike requests on the devserver. lastForm and
// requestCount look requests up by these exact strings.
constexpr char kOtherLikeScreenList[] = "interface=Event&api=ActivityCollectList";
constexpr char kOtherLikeScreenLike[] = "interface=Event&api=CollectActivity";
constexpr char kOtherLikeScreenUnlike[] = "interface=Event&api=DelCollectActivity";
// The user whose likes are shown. open() gives it to the screen, and the list request is expected
// to carry it as userID. Like and unlike must carry kOwnID instead.
constexpr char kOtherID[] = "10003";

class OtherLikeTest : public detailtest::DetailScreenTest {
 protected:
  // Pushes a new screen for kOtherID and settles the manual clock, so the push and whatever it
  // starts have run before the caller looks at the screen. Tests call answered() afterwards to let
  // the list request finish.
  std::shared_ptr<TVLOtherLikeVC> open() {
    auto screen = std::make_shared<TVLOtherLikeVC>();
    screen->setUserID(kOtherID);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    return screen;
  }
  // Waits, through the fixture's finished(), on the screen's activity API manager. Every list read
  // goes through this one call: the first load, the footer and the pull-down.
  void answered(const std::shared_ptr<TVLOtherLikeVC>& screen) {
    finished(screen->activityAPIManager());
  }
  // Returns the form of the last request sent for method, or an empty map if none was sent. An
  // equality check against the expected fields then fails in a readable way, and back() is never
  // called on an empty vector.
  std::map<std::string, std::string> lastForm(const std::string& method) const {
    auto sent = server->requests(method);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  // Each activity is a section with a single row, so section picks the activity and the row is
  // always 0. The cast gives null if the cell is not a TVLPlayListViewCell.
  std::shared_ptr<TVLPlayListViewCell> row(const std::shared_ptr<TVLOtherLikeVC>& screen,
                                           long section) {
    return std::dynamic_pointer_cast<TVLPlayListViewCell>(
        screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, section)));
  }
  // Pops without animation, then settles, so the next assertion sees the screen underneath on top.
  void back() {
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
};

TEST_F(OtherLikeTest, RowsFromTheCacheThenTheNetworkAndARowOpensTheWebPage) {
  auto screen = open();
  ASSERT_NE(screen->chatHUD(), nullptr);
  EXPECT_EQ(screen->chatHUD()->labelText(), "加载中...");
  answered(screen);
  // The first read asks the other user's page 1 with 100 entries per page. A full page of 100
  // gives 100 sections.
  EXPECT_EQ(lastForm(kOtherLikeScreenList),
            (std::map<std::string, std::string>{{"userID", kOtherID}, {"pn", "1"}, {"ps", "100"}}));
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 100);
  auto first = row(screen, 0);
  EXPECT_TRUE(first->InvitationButton->isHidden());
  EXPECT_FALSE(first->posterImageView->isUserInteractionEnabled());
  EXPECT_TRUE(screen->exceptionView()->superview() == nullptr ||
              screen->exceptionView()->isHidden());
  picture("other_like_list");

  ui::driving::tapView(first);
  tvltest::settle(*clock);
  auto page = top<TVLBaseWebViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleString(), "活动详情");
  EXPECT_EQ(page->loadUrlString(), server->baseURL() + "/web/activity/2002.html");
  // Two pops: the first leaves the web page and the second leaves the liked screen, so the reopen
  // below starts from the home screen.
  back();
  back();

  // Again: the cached page shows at once and one network request replaces it.
  size_t before = server->requestCount(kOtherLikeScreenList);
  // before holds the count of earlier list requests. The cached page alone fills 100 sections, and
  // answered() must then add exactly one request.
  auto again = open();
  EXPECT_EQ(again->myTableView()->numberOfSections(), 100);
  answered(again);
  EXPECT_EQ(server->requestCount(kOtherLikeScreenList), before + 1);

  // The footer appends the shorter second page, which ends the list.
  again->myTableView()->triggerFootRefresh();
  tvltest::settle(*clock);
  answered(again);
  EXPECT_EQ(lastForm(kOtherLikeScreenList).at("pn"), "2");
  // 100 + 23 = 123, so the second page holds 23 activities. That is fewer than the page size, and
  // the footer is expected to reach NoMoreData.
  EXPECT_EQ(again->myTableView()->numberOfSections(), 123);
  EXPECT_EQ(again->myTableView()->footer()->state(), kits::RefreshState::NoMoreData);

  // Keeps only the OtherLikePage events, in the order they were recorded, so events from other
  // pages don't count.
  std::vector<std::string> events;
  for (const auto& event : kits::UsageStatistics::recordedEvents()) {
    if (event.value("page", "") == "OtherLikePage") events.push_back(event.value("event", ""));
  }
  // Covered by the web page and back, left, and opened again.
  EXPECT_EQ(events, (std::vector<std::string>{"page_begin", "page_end", "page_begin", "page_end",
                                              "page_begin"}));
}

TEST_F(OtherLikeTest, EmptyListShowsNothingFoundAndAFailedPullDownKeepsTheRows) {
  // A one-time answer: only the next list request gets an empty array with collectNum 0. Later
  // requests get the devserver's usual data, which is why the pull-down below yields 100 rows.
  server->addOneTimeAnswer(
      kOtherLikeScreenList,
      devserver::Answer::json(
          {{"code", 200}, {"data", {{"collectNum", 0}, {"activity", Value::array()}}}}));
  auto screen = open();
  answered(screen);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 0);
  EXPECT_FALSE(screen->exceptionView()->isHidden());
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  picture("other_like_empty");

  screen->myTableView()->triggerHeaderRefresh();
  tvltest::settle(*clock);
  answered(screen);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 100);
  // After a reload with rows, the exception view is taken out of the view tree, not just hidden.
  // The first test accepts either state.
  EXPECT_EQ(screen->exceptionView()->superview(), nullptr);

  // The next pull-down gets code 500; the 100 rows already shown must stay.
  server->addOneTimeAnswer(kOtherLikeScreenList,
                           devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  screen->myTableView()->triggerHeaderRefresh();
  tvltest::settle(*clock);
  answered(screen);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 100);
}

TEST_F(OtherLikeTest, UnreachedLikeAndUnlikeGoOutInTheSignedInUsersName) {
  // Two activities, so deleting index 1 below leaves one section.
  server->addOneTimeAnswer(
      kOtherLikeScreenList,
      devserver::Answer::json(
          {{"code", 200},
           {"data",
            {{"isOnInvite", "1"},
             {"activity",
              Value::array({{{"activityID", "2001"}, {"activityName", "西湖夜游"}},
                            {{"activityID", "2002"}, {"activityName", "良渚遗址骑行"}}})}}}}));
  auto screen = open();
  answered(screen);
  // invitationAction is called directly rather than through a tap. The alert button then sends the
  // like for the first row, activity 2001.
  row(screen, 0)->invitationAction();
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::tapAlertButton("喜欢"));
  // The like request's form must carry the signed-in kOwnID and not kOtherID, even though the
  // screen shows kOtherID's list.
  finished(screen->collectionAPIManager());
  EXPECT_EQ(lastForm(kOtherLikeScreenLike),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"activityID", "2001"}}));
  EXPECT_EQ(hintText(), "已喜欢");
  EXPECT_TRUE(screen->isCollected());

  size_t reads = server->requestCount(kOtherLikeScreenList);
  // The row is removed at once, 2 sections down to 1, before the unlike for 2002 finishes. A list
  // reload follows, which reads + 1 counts.
  screen->deleteLikedActivity(1);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 1);
  finished(screen->delActAPIManager());
  EXPECT_EQ(lastForm(kOtherLikeScreenUnlike),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"activityID", "2002"}}));
  answered(screen);
  EXPECT_EQ(server->requestCount(kOtherLikeScreenList), reads + 1);
}

TEST_F(OtherLikeTest, ARowWithoutALinkOpensAnEmptyPage) {
  server->addOneTimeAnswer(
      kOtherLikeScreenList,
      devserver::Answer::json({{"code", 200},
                               {"data",
                                {{"activity", Value::array({{{"activityID", "2001"},
                                                             {"activityName", "西湖夜游"},
                                                             {"activityLink", nullptr}}})}}}}));
  auto screen = open();
  answered(screen);
  ui::driving::tapView(row(screen, 0));
  tvltest::settle(*clock);
  auto page = top<TVLBaseWebViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleString(), "活动详情");
  // A null activityLink still opens the page with its title, but with an empty URL and no web
  // view.
  EXPECT_EQ(page->loadUrlString(), "");
  EXPECT_EQ(page->webView(), nullptr);
}

}  // namespace
