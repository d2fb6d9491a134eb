// My friends: the list and its empty state, the reload the un-friending notification brings
// and a failed one, the local search over names, and the page a tap opens (a numeric id by its
// digits). Also what the friend manager keeps of answers that are not lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "tests/tvl_ios/people/people_list_fixture.h"
#include "tvl_ios/people/my_friends/TVLMyFriendsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"
#include "tvl_ios/people/shared/TVLSearchFriendViewCell.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace peoplelists {
namespace {

// Query string that identifies the friends request on the test server.
constexpr const char* kFriends = "interface=FriendsManager&api=MyFriends";

class MyFriendsTest : public PeopleListTest {
 protected:
  // Opens the friends screen through the fixture, with nothing to configure before it is shown.
  std::shared_ptr<TVLMyFriendsVC> openList() {
    return open<TVLMyFriendsVC>(std::make_shared<TVLMyFriendsVC>(), [](TVLMyFriendsVC&) {});
  }
  static std::vector<std::string> names(const Value& rows) { return column(rows, "userName"); }
  // Posts the un-friending notification, then lets the reload it triggers finish before the test
  // checks anything.
  void postUnfriended() {
    base::NotificationCenter::defaultCenter().postNotificationName(KTVLDeleteMyFriendsNotification);
    settleRequests();
  }
};

TEST_F(MyFriendsTest, ShowsTheFriendsAndSearchesTheirNames) {
  auto screen = openList();
  // The request's userID is the signed-in user's id from the fixture.
  EXPECT_EQ(lastForm(kFriends).at("userID"), mylists::kUserID);
  ASSERT_EQ(screen->myTableView()->numberOfRowsInSection(0), 5);
  EXPECT_FALSE(showsException(*screen));
  EXPECT_FALSE(screen->chatHUD()->isShown());
  screen->myTableView()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<TVLSearchFriendViewCell>(
      screen->myTableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->userNameLabel->text(), "陈默");
  EXPECT_EQ(cell->socialInfoLabel->text(), "设计 · UI设计师");
  picture("my_friends");

  ui::driving::tapView(screen->friendSearchBar()->searchField());
  // Focusing the search field hides the screen's own navigation bar.
  EXPECT_TRUE(screen->superNavBarView()->isHidden());
  ui::driving::typeText(*screen->friendSearchBar()->searchField(), "AMy");
  // Matching ignores case: "AMy" finds both "Amy林" and "amy", kept in list order.
  EXPECT_EQ(names(screen->searchResultArray()), (std::vector<std::string>{"Amy林", "amy"}));
  // Row 1 of the results is "amy", whose page is 20035.
  ui::driving::tapRow(screen->friendSearchDisplayController()->searchResultsTableView(), {0, 1});
  settleRequests();
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "20035");
}

TEST_F(MyFriendsTest, AResultOpenedIsFoundAsItWasOnComingBackAndCancelEndsTheSearch) {
  auto screen = openList();
  ui::driving::tapView(screen->friendSearchBar()->searchField());
  ui::driving::typeText(*screen->friendSearchBar()->searchField(), "amy");
  auto results = screen->friendSearchDisplayController()->searchResultsTableView();
  ui::driving::tapRow(results, {0, 0});
  settleRequests();
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  page->backAction();
  settleRequests();
  ASSERT_EQ(top(), screen);

  // The search as it was left: its bar above the results, with the text and "取消", the row
  // tapped no longer selected.
  EXPECT_TRUE(screen->superNavBarView()->isHidden());
  EXPECT_TRUE(screen->friendSearchDisplayController()->isShowingResults());
  EXPECT_EQ(screen->friendSearchBar()->text(), "amy");
  ASSERT_TRUE(screen->friendSearchBar()->cancelButton());
  ui::Rect bar = screen->friendSearchBar()->convertRectToView(screen->friendSearchBar()->bounds(),
                                                              screen->view().get());
  // The bar's bottom sits on or above the top of the results, so the results do not slide under
  // it.
  EXPECT_LE(bar.maxY(), results->frame().minY());
  EXPECT_FALSE(results->indexPathForSelectedRow());

  ui::driving::tapView(screen->friendSearchBar()->cancelButton());
  settleRequests();
  EXPECT_FALSE(screen->friendSearchDisplayController()->isShowingResults());
  EXPECT_EQ(screen->friendSearchBar()->text(), "");
  EXPECT_FALSE(screen->superNavBarView()->isHidden());
  // After cancel, the list sits directly under the navigation bar again.
  EXPECT_EQ(screen->myTableView()->frame().minY(), kTVLNavBarHeight);

  // A row of the whole list is deselected as well.
  ui::driving::tapRow(screen->myTableView(), {0, 2});
  settleRequests();
  page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  page->backAction();
  settleRequests();
  // Coming back from the page leaves no row selected.
  EXPECT_FALSE(screen->myTableView()->indexPathForSelectedRow());
}

TEST_F(MyFriendsTest, NoFriendsShowsNothingFoundWithoutAButton) {
  answer(kFriends, ok(Value::array()));
  auto screen = openList();
  EXPECT_TRUE(showsException(*screen));
  // The empty list shows exception type 3 with its button hidden, so there is nothing to retry.
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
}

TEST_F(MyFriendsTest, TheUnfriendingNotificationReloadsAndAFailedReloadKeepsTheRows) {
  auto screen = openList();
  ASSERT_EQ(screen->myFriendsAry().size(), 5u);

  answer(kFriends, ok(Value::array({userRow("20031", "陈默"), userRow("20033", "江城")})));
  postUnfriended();
  // Each post sends one more request: the load on opening plus this reload make two.
  EXPECT_EQ(requestCount(kFriends), 2u);
  EXPECT_EQ(names(screen->myFriendsAry()), (std::vector<std::string>{"陈默", "江城"}));
  EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 2);

  // The refused reload keeps the two rows from before and shows neither the exception view nor an
  // alert.
  once(kFriends, refusal("服务器开小差了"));
  postUnfriended();
  EXPECT_EQ(requestCount(kFriends), 3u);
  EXPECT_EQ(screen->myFriendsAry().size(), 2u);
  EXPECT_FALSE(showsException(*screen));
  EXPECT_FALSE(ui::driving::visibleAlert());

  // An answer whose "data" is not a list keeps the manager's last list.
  answer(kFriends, {{"code", 200}, {"msg", "成功"}, {"data", nullptr}});
  postUnfriended();
  // The manager keeps only lists, so a null "data" leaves its last list of two and the table
  // unchanged.
  EXPECT_EQ(screen->myFriendManager()->friendList().size(), 2u);
  EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 2);

  // Gone with the screen: the notification asks for nothing more.
  navigation->popViewControllerAnimated(false);
  // The screen is held weakly so the test can prove it is freed once it is popped and released.
  std::weak_ptr<TVLMyFriendsVC> gone = screen;
  screen.reset();
  // Settling first lets pending work drop its references before expiry is checked.
  settleRequests();
  ASSERT_TRUE(gone.expired());
  postUnfriended();
  // Four requests came while the screen lived, one for opening and one for each of three posts;
  // this post adds none.
  EXPECT_EQ(requestCount(kFriends), 4u);
}

TEST_F(MyFriendsTest, ANumericIdOpensThePageOfThatId) {
  // One id is a number and one is an object, to show what each becomes as a page id.
  answer(kFriends, ok(Value::array({userRow(20088, "林夕"), userRow(Value::object(), "无名")})));
  auto screen = openList();
  ui::driving::tapRow(screen->myTableView(), {0, 0});
  settleRequests();
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  // A numeric id reaches the page as its digits.
  EXPECT_EQ(page->userID(), "20088");
  navigation->popViewControllerAnimated(false);
  settleRequests();
  ui::driving::tapRow(screen->myTableView(), {0, 1});
  settleRequests();
  page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(page);
  // An id that is neither a string nor a number gives an empty userID.
  EXPECT_EQ(page->userID(), "");
}

TEST(MyFriendsManagerTest, KeepsOnlyListsAndStartsNull) {
  auto manager = TVLMyFriendsManager::create();
  // Before any answer, the list is null rather than an empty array.
  EXPECT_TRUE(manager->friendList().is_null());
  EXPECT_EQ(manager->methodName(), kFriends);
  // Answers to this request are not cached.
  EXPECT_FALSE(manager->shouldCache());
}

}  // namespace
}  // namespace peoplelists
