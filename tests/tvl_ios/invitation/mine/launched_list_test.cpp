// The launched list: the cached first page then the network, paging by 20, the swipe that
// deletes at once and the reload every delete answer brings, the states, and where taps lead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tests/tvl_ios/invitation/mine/my_lists_fixture.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"

namespace mylists {
namespace {

// Drives the launched-invitations list screen against queued answers for its list and delete
// endpoints. Each screen shares the fixture's memory cache through its invitation manager, so a
// first page saved by one screen is shown by the next before the network answers. The tests check
// paging by 20 through the footer's state, swipe-to-delete that removes the row locally before the
// server answers and reloads the list after every delete answer, the empty and failed states, and
// the pages pushed by tapping a row or an avatar. Helpers fetch a row as a swipe cell, read an
// entry's invite id, and join one page's usage-statistics events.
constexpr const char* kList = "interface=Invite&api=LaunchInviteList";
constexpr const char* kDelete = "interface=Invite&api=deleteInvite";

using Screen = TVLPersonalSendInvitationsVC;

class LaunchedListTest : public MyListTest {
 protected:
  std::shared_ptr<Screen> openList() {
    // The setup hook gives the screen's manager the shared cache as part of opening, so the first
    // page is saved to it.
    return open<Screen>(std::make_shared<Screen>(),
                        [this](Screen& screen) { screen.invitationAPIManager()->setCache(cache); });
  }
  static std::shared_ptr<kits::SwipeTableCell> row(Screen& screen, long index) {
    return std::dynamic_pointer_cast<kits::SwipeTableCell>(
        screen.invitaitonTable()->cellForRowAtIndexPath({0, index}));
  }
  // The usage-statistics events of `page`, "begin" and "end" in order.
  static std::string pageEvents(const std::string& page) {
    std::string events;
    for (const Value& event : kits::UsageStatistics::recordedEvents()) {
      if (event.value("page", "") != page) continue;
      // Keeps only events of the given page, drops the first five characters of each event name
      // and joins what is left with single spaces, so two events give "begin end".
      events += (events.empty() ? "" : " ") + event.value("event", "").substr(5);
    }
    return events;
  }
  static std::string inviteIDAt(Screen& screen, long index) {
    return TVLRecordInviteID(screen.invitationsList().at(index));
  }
};

TEST_F(LaunchedListTest, ShowsACachedFirstPageThenTheNetworksPage) {
  answer(kList, ok(invitationEntries(3)));
  openList();
  // One save after the first answer; the popped screen leaves the cache holding three entries for
  // the next one.
  ASSERT_EQ(cache->saves, 1);
  navigation->popViewControllerAnimated(false);
  settleRequests();

  // answerLater holds the network answer, so after runPending only the cached page can be showing.
  answerLater(kList, ok(invitationEntries(5, 4000)));
  auto screen = std::make_shared<Screen>();
  screen->invitationAPIManager()->setCache(cache);
  navigation->pushViewController(screen, false);
  // The cached page is shown on the next turn, before the network's answer.
  base::RunLoop::main().runPending();
  ASSERT_EQ(screen->invitationsList().size(), 3u);
  // Releases the held answer when the list is asked for the second time, that is by the new
  // screen.
  releaseWhenAsked(kList, 2);
  settleRequests();
  EXPECT_EQ(requestCount(kList), 2u);
  // The network's five entries replace the three cached ones instead of being appended.
  ASSERT_EQ(screen->invitationsList().size(), 5u);
  EXPECT_EQ(inviteIDAt(*screen, 0), "4000");
  EXPECT_EQ(lastForm(kList).at("userID"), kUserID);
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(lastForm(kList).at("ps"), "20");
  EXPECT_FALSE(screen->chatHUD()->isShown());
}

TEST_F(LaunchedListTest, PagesByTwentyWithTheFooter) {
  answer(kList, ok(invitationEntries(19)));
  auto screen = openList();
  // 19 entries, fewer than the page size of 20, leave the footer in its no-more-data state.
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 19);
  EXPECT_EQ(screen->invitaitonTable()->footer()->state(), kits::RefreshState::NoMoreData);

  answer(kList, ok(invitationEntries(20)));
  screen->invitaitonTable()->triggerHeaderRefresh();
  settleRequests();
  // A full page of 20 leaves the footer idle so another page can be asked for.
  EXPECT_EQ(screen->invitaitonTable()->footer()->state(), kits::RefreshState::Idle);
  answer(kList, ok(invitationEntries(4, 5000)));
  screen->invitaitonTable()->triggerFootRefresh();
  settleRequests();
  EXPECT_EQ(lastForm(kList).at("pn"), "2");
  // The second page is appended: 20 + 4 = 24, and index 20 is the first entry of the new page.
  ASSERT_EQ(screen->invitationsList().size(), 24u);
  EXPECT_EQ(inviteIDAt(*screen, 20), "5000");
  EXPECT_EQ(screen->invitaitonTable()->footer()->state(), kits::RefreshState::NoMoreData);
}

TEST_F(LaunchedListTest, ALongSwipeDeletesAtOnceAndTheAnswerReloads) {
  answer(kList, ok(invitationEntries(3)));
  auto screen = openList();
  int posted = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      kTVLMySendDeleteOneNotification, nullptr, [&](const base::Notification&) { ++posted; });

  // A short swipe only opens the row on its one button.
  auto cell = row(*screen, 1);
  // An 80-point swipe only reveals the button; nothing is deleted.
  kits::driving::swipeCell(cell, -80);
  ASSERT_EQ(cell->revealedButtons().size(), 1u);
  EXPECT_EQ(cell->revealedButtons()[0]->titleForState(ui::ControlStateNormal), "删除");
  // The revealed button view is exactly as tall as a list row.
  EXPECT_EQ(cell->revealedButtonsView()->frame().height(), TVLInvitationListCell::kRowHeight);
  EXPECT_EQ(requestCount(kDelete), 0u);
  // Closes the row before the long swipe starts from rest.
  cell->hideSwipe(false);
  // Past three times the button's width, letting go deletes without asking.
  kits::driving::swipeCell(cell, -320);
  EXPECT_FALSE(ui::driving::visibleAlert());
  // The row leaves the list and the table at once, before any server answer, and the screen
  // records the removed entry's id "3001".
  ASSERT_EQ(screen->invitationsList().size(), 2u);
  EXPECT_EQ(screen->invitaitonTable()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(screen->InvCollectID(), "3001");
  // This answer is for the reload that the delete answer brings.
  answer(kList, ok(invitationEntries(1)));
  settleRequests();
  // After settling: one delete request carrying the id and user, a second list request for the
  // reload, the reload's single entry on screen, and one notification posted.
  ASSERT_EQ(requestCount(kDelete), 1u);
  EXPECT_EQ(lastForm(kDelete).at("inviteID"), "3001");
  EXPECT_EQ(lastForm(kDelete).at("userID"), kUserID);
  EXPECT_EQ(requestCount(kList), 2u);
  EXPECT_EQ(screen->invitationsList().size(), 1u);
  EXPECT_EQ(posted, 1);

  // The last row gone: the reload's empty answer shows nothing found.
  answer(kList, ok(Value::array()));
  kits::driving::swipeCell(row(*screen, 0), -320);
  settleRequests();
  EXPECT_EQ(posted, 2);
  // The reload's empty answer shows exception type 3.
  EXPECT_FALSE(screen->exceptionView()->isHidden());
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  // Removing the observer stops later tests from counting into this test's locals.
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(LaunchedListTest, AFailedDeleteBringsTheRowBackThroughTheReload) {
  answer(kList, ok(invitationEntries(3)));
  auto screen = openList();
  int posted = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      kTVLMySendDeleteOneNotification, nullptr, [&](const base::Notification&) { ++posted; });
  // once queues the refusal for the next delete request only.
  once(kDelete, refusal("邀约进行中，不能删除"));
  kits::driving::swipeCell(row(*screen, 0), -80);
  ui::driving::tapView(row(*screen, 0)->revealedButtons()[0]);
  // The row is removed locally before the refusal arrives.
  EXPECT_EQ(screen->invitationsList().size(), 2u);
  settleRequests();
  auto alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "邀约进行中，不能删除");
  // Dismissing the alert leaves the reload's three entries, starting with 3000, back on screen,
  // and no notification was posted for the failed delete.
  ui::driving::tapAlertButton("OK");
  EXPECT_EQ(requestCount(kList), 2u);
  ASSERT_EQ(screen->invitationsList().size(), 3u);
  EXPECT_EQ(inviteIDAt(*screen, 0), "3000");
  EXPECT_EQ(posted, 0);

  // An empty message: no alert, still the reload.
  once(kDelete, refusal(""));
  // A long swipe on the last row whose refusal has an empty message: no alert appears, yet the
  // list is still reloaded, its third request.
  kits::driving::swipeCell(row(*screen, 2), -320);
  settleRequests();
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_EQ(requestCount(kList), 3u);
  EXPECT_EQ(screen->invitationsList().size(), 3u);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(LaunchedListTest, EmptyAndFailedStatesHaveNoButton) {
  answer(kList, ok(Value::array()));
  auto screen = openList();
  // Empty list: exception type 3 with its button hidden.
  EXPECT_FALSE(screen->exceptionView()->isHidden());
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  picture("my_launched_empty");

  // A refusal over an empty list shows type 2, still without a button, and ends the header's
  // refreshing.
  once(kList, refusal("服务器开小差了"));
  screen->invitaitonTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 2u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  EXPECT_EQ(screen->invitaitonTable()->header()->state(), kits::RefreshState::Idle);
  picture("my_launched_failed");

  // A failure over rows leaves them and shows nothing.
  answer(kList, ok(invitationEntries(2)));
  screen->invitaitonTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_TRUE(screen->exceptionView()->isHidden());
  // A refusal while rows are shown keeps them and keeps the exception view hidden.
  once(kList, refusal("服务器开小差了"));
  screen->invitaitonTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_TRUE(screen->exceptionView()->isHidden());
  EXPECT_EQ(screen->invitationsList().size(), 2u);
}

TEST_F(LaunchedListTest, TapsOpenTheDetailAndTheUsersPage) {
  // The user the sign-in answer makes, whose invitations the fixture lists.
  const std::string me = "10001";
  // Stores the signed-in user, so the list's owner and the avatar's user are both this id.
  TVLUserPassport::storageUserInfo({{"userID", me}, {"userName", "林晓雨"}});
  auto screen = openList();  // the fixture's launched invitations
  ASSERT_GT(screen->invitationsList().size(), 2u);
  picture("my_launched_full");
  kits::driving::swipeCell(row(*screen, 0), -80);
  settleRequests();
  picture("my_launched_swiped");
  row(*screen, 0)->hideSwipe(false);

  ui::driving::tapRow(screen->invitaitonTable(), {0, 1});
  settleRequests();
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(top());
  ASSERT_TRUE(detail);
  // The detail gets the tapped entry's id and index path and is opened as its creator's view.
  EXPECT_EQ(detail->inviteID(), inviteIDAt(*screen, 1));
  EXPECT_EQ(detail->indexPath(), (ui::IndexPath{0, 1}));
  EXPECT_TRUE(detail->isCreater()) << "the user's own invitation";
  navigation->popViewControllerAnimated(false);
  settleRequests();

  auto cell = std::dynamic_pointer_cast<TVLInvitationListCell>(row(*screen, 0));
  EXPECT_EQ(cell->reuseIdentifier(), Screen::kCellReuseIdentifier);
  // Tapping the avatar pushes the user's page for the stored user id.
  ui::driving::tapView(cell->avatarImageView);
  settleRequests();
  auto personal = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(top());
  ASSERT_TRUE(personal);
  EXPECT_EQ(personal->userID(), me);

  navigation->popToRootViewControllerAnimated(false);
  settleRequests();
  // The list appears on push and again when the detail is popped, and is covered by the detail and
  // then by the user's page; popping to the root from there doesn't show it again, hence two
  // pairs.
  EXPECT_EQ(pageEvents(Screen::kPageName), "begin end begin end");  // again after the detail
}

TEST_F(LaunchedListTest, EachListCountsItsOwnPage) {
  answer("interface=Invite&api=DelCollectInvite", ok(Value::object()));
  navigation->pushViewController(std::make_shared<TVLPersonalSignUpInvitationsVC>(), false);
  settleRequests();
  navigation->pushViewController(std::make_shared<TVLMyCollectionVC>(), false);
  settleRequests();
  navigation->popToRootViewControllerAnimated(false);
  settleRequests();
  // Each screen logs one begin and one end under its own page name.
  EXPECT_EQ(pageEvents("SelfApplyListPage"), "begin end");
  EXPECT_EQ(pageEvents("SelfLikePage"), "begin end");
}

}  // namespace
}  // namespace mylists
