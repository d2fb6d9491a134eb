// The liked list: counts from the server's totals, paging the invitations by 100, the tab
// buttons, the launch button's three ways, the like and un-like answers, the close
// notification, and each page's own state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/driving/kits/cell_swipe.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "tests/tvl_ios/invitation/mine/my_lists_fixture.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace mylists {
namespace {

// Drives the liked list screen, which holds two paged lists, liked activities and liked
// invitations, each with its own manager, table, state view and progress indicator. SetUp queues
// answers for both lists and for un-liking an invitation, and openList gives both managers the
// shared memory cache before the screen loads. The activities answer also carries isOnInvite and
// an inviteID, which decide what an activity row's launch button does: a like alert, a close alert
// leading to the user's own invitation, or the launch form. The tests cover tab titles with the
// server's totals, paging by 100, tab switching, the launch button's states, un-likes that remove
// rows at once and reload after the answer, and which state view each page shows.
constexpr const char* kActivities = "interface=Event&api=ActivityCollectList";
constexpr const char* kInvitations = "interface=Invite&api=InviteCollectList";
constexpr const char* kLike = "interface=Event&api=CollectActivity";
constexpr const char* kUnlikeActivity = "interface=Event&api=DelCollectActivity";
constexpr const char* kUnlikeInvitation = "interface=Invite&api=DelCollectInvite";

using LikedListScreen = TVLMyCollectionVC;

// inviteID is always 5012, and isOnInvite defaults to "0", the state that opens the launch form.
Value likedActivities(const Value& list, long total, const std::string& isOnInvite = "0") {
  return ok(
      {{"collectNum", total}, {"isOnInvite", isOnInvite}, {"inviteID", 5012}, {"activity", list}});
}
// Sends the total as a string, so the screen's reading of a string total is covered.
Value likedInvitations(int count, long total, int first = 3000) {
  return ok(
      {{"collectNum", std::to_string(total)}, {"invite", invitationEntries(count, first, true)}});
}

class LikedListTest : public MyListTest {
 protected:
  void SetUp() override {
    MyListTest::SetUp();
    answer(kActivities, likedActivities(activityEntries(3), 3));
    answer(kInvitations, likedInvitations(2, 2));
    answer(kUnlikeInvitation, ok(Value::object()));
  }
  std::shared_ptr<LikedListScreen> openList() {
    return open<LikedListScreen>(std::make_shared<LikedListScreen>(),
                                 [this](LikedListScreen& screen) {
                                   screen.inviteAPIManager()->setCache(cache);
                                   screen.activityAPIManager()->setCache(cache);
                                 });
  }
  static std::shared_ptr<TVLPlayListViewCell> activityRow(LikedListScreen& screen, long section) {
    // Each liked activity has its own section, so a row is looked up by section with row 0.
    return std::dynamic_pointer_cast<TVLPlayListViewCell>(
        screen.activityTable()->cellForRowAtIndexPath({section, 0}));
  }
  static std::shared_ptr<kits::SwipeTableCell> invitationRow(LikedListScreen& screen, long row) {
    return std::dynamic_pointer_cast<kits::SwipeTableCell>(
        screen.invitationTable()->cellForRowAtIndexPath({0, row}));
  }
  void showInvitations(LikedListScreen& screen) {
    ui::driving::tapView(screen.invCollectionBtn());
    settleRequests();
  }
  // Runs the launch button of the first activity, after the list answered with `record` and
  // the state `isOnInvite`.
  std::shared_ptr<LikedListScreen> launchFrom(const Value& record, const std::string& isOnInvite) {
    // Queues a single record, then calls invitationAction directly instead of tapping.
    answer(kActivities, likedActivities(Value::array({record}), 1, isOnInvite));
    auto screen = openList();
    activityRow(*screen, 0)->invitationAction();
    return screen;
  }
};

TEST_F(LikedListTest, TabTitlesCarryTheServersTotals) {
  answer(kActivities, likedActivities(activityEntries(3), 37));
  answer(kInvitations, likedInvitations(2, 12));
  auto screen = std::make_shared<LikedListScreen>();
  screen->inviteAPIManager()->setCache(cache);
  screen->activityAPIManager()->setCache(cache);
  navigation->pushViewController(screen, false);
  // Before any answer the tab titles carry no count.
  EXPECT_EQ(screen->actCollectionBtn()->currentTitle(), "活动");
  EXPECT_EQ(screen->invCollectionBtn()->currentTitle(), "邀约");
  settleRequests();
  // After the answers each title adds the server's total in parentheses, not the number of rows
  // received: 37 and 12 against 3 and 2 entries.
  EXPECT_EQ(screen->actCollectionBtn()->currentTitle(), "活动(37)");
  EXPECT_EQ(screen->invCollectionBtn()->currentTitle(), "邀约(12)");
  EXPECT_EQ(screen->activityTable()->numberOfSections(), 3);
  EXPECT_EQ(screen->invitationTable()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(lastForm(kActivities).at("pn"), "1");
  EXPECT_EQ(lastForm(kActivities).at("ps"), "100");
  EXPECT_EQ(lastForm(kInvitations).at("ps"), "100");
  EXPECT_EQ(lastForm(kInvitations).at("userID"), kUserID);
  // The screen's inviteID comes from the activities answer.
  EXPECT_EQ(screen->inviteID(), "5012");
  EXPECT_EQ(TVLRecordInviteID(screen->invitationListArray()[1]), "3001");
  // Liked invitation records carry their like id alongside the invite id.
  EXPECT_EQ(screen->invitationListArray()[1].at(TVLInvitationListReformerCollectID), "7001");

  // Both first pages came from the network and were cached: a new screen shows them at once,
  // then asks the network again.
  navigation->popViewControllerAnimated(false);
  settleRequests();
  // Only the activities' network answer is held, so the three cached activities show first and the
  // network's one activity then replaces them.
  answerLater(kActivities, likedActivities(activityEntries(1), 1));
  auto again = std::make_shared<LikedListScreen>();
  again->inviteAPIManager()->setCache(cache);
  again->activityAPIManager()->setCache(cache);
  navigation->pushViewController(again, false);
  base::RunLoop::main().runPending();
  EXPECT_EQ(again->playListArray().size(), 3u);
  releaseWhenAsked(kActivities, 2);
  settleRequests();
  EXPECT_EQ(requestCount(kActivities), 2u);
  EXPECT_EQ(requestCount(kInvitations), 2u);
  EXPECT_EQ(again->playListArray().size(), 1u);
}

TEST_F(LikedListTest, InvitationsPageByAHundred) {
  answer(kInvitations, likedInvitations(99, 99));
  auto screen = openList();
  // 99 of 99, fewer than 100, ends paging at once.
  EXPECT_EQ(screen->invitationTable()->footer()->state(), kits::RefreshState::NoMoreData);

  answer(kInvitations, likedInvitations(100, 130));
  screen->invitationTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_EQ(screen->invitationTable()->footer()->state(), kits::RefreshState::Idle);
  answer(kInvitations, likedInvitations(30, 130, 9000));
  screen->invitationTable()->triggerFootRefresh();
  settleRequests();
  EXPECT_EQ(lastForm(kInvitations).at("pn"), "2");
  ASSERT_EQ(screen->invitationListArray().size(), 130u);
  // Index 100 is the first entry of page two.
  EXPECT_EQ(TVLRecordInviteID(screen->invitationListArray()[100]), "9000");
  EXPECT_EQ(screen->invitationTable()->footer()->state(), kits::RefreshState::NoMoreData);
  // The title follows the latest total.
  EXPECT_EQ(screen->invCollectionBtn()->currentTitle(), "邀约(130)");
}

TEST_F(LikedListTest, OnlyTheTabButtonsMoveThePages) {
  answer(kInvitations, likedInvitations(0, 0));
  auto screen = openList();
  // Scrolling is off, so the pages move only through the tab buttons.
  EXPECT_FALSE(screen->mainScrollView()->isScrollEnabled());
  EXPECT_FALSE(screen->isInvitationTable());
  size_t asked = requestCount(kInvitations);

  // An empty list is asked again when its tab is chosen.
  ui::driving::tapView(screen->invCollectionBtn());
  EXPECT_FALSE(screen->isInvitationTable());  // until the slide ends
  settleRequests();
  EXPECT_EQ(requestCount(kInvitations), asked + 1);  // the cached answer, then the network
  EXPECT_TRUE(screen->isInvitationTable());
  // The scroll view moves one page width, 375, and the slider line half that, 187.5, under the
  // second button; the chosen button takes the dark title color and the other the grey one.
  EXPECT_DOUBLE_EQ(screen->mainScrollView()->contentOffset().x, 375);
  EXPECT_DOUBLE_EQ(screen->sliderLine()->frame().minX(), 187.5);
  EXPECT_EQ(screen->invCollectionBtn()->currentTitleColor(), rgbColor(43, 43, 54));
  EXPECT_EQ(screen->actCollectionBtn()->currentTitleColor(), rgbColor(136, 136, 136));

  size_t activitiesAsked = requestCount(kActivities);
  ui::driving::tapView(screen->actCollectionBtn());
  settleRequests();
  EXPECT_EQ(requestCount(kActivities), activitiesAsked);  // not empty: not asked again
  EXPECT_FALSE(screen->isInvitationTable());
  EXPECT_DOUBLE_EQ(screen->mainScrollView()->contentOffset().x, 0);
  EXPECT_DOUBLE_EQ(screen->sliderLine()->frame().minX(), 0);
  EXPECT_EQ(screen->actCollectionBtn()->currentTitleColor(), rgbColor(43, 43, 54));
}

TEST_F(LikedListTest, StateOneOffersTheLikeWhichReloadsTheLikedActivities) {
  // With "1" as the activity's third field the like is sent; with "2", as in the next test, the
  // activity counts as already liked.
  Value record = activityEntries(1, 2001, "1")[0];
  auto screen = launchFrom(record, "1");
  auto alert = ui::driving::visibleAlertWithTag(kTVLLaunchGateLikeAlertTag);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "当前发起的邀约尚未完成，您可以点击喜欢，让别人看到你");
  // Counts taken before the tap show the like reloads only the activities list.
  size_t activities = requestCount(kActivities), invitations = requestCount(kInvitations);
  ui::driving::tapAlertButton("喜欢");
  settleRequests();
  ASSERT_EQ(requestCount(kLike), 1u);
  EXPECT_EQ(lastForm(kLike).at("activityID"), "2001");
  EXPECT_EQ(lastForm(kLike).at("userID"), kUserID);
  // The gate records the like as done.
  EXPECT_TRUE(screen->launchGate()->isCollected());
  EXPECT_EQ(requestCount(kActivities), activities + 1);
  EXPECT_EQ(requestCount(kInvitations), invitations);
}

TEST_F(LikedListTest, LikeOnALikedActivitySendsNothing) {
  auto screen = launchFrom(activityEntries(1, 2001, "2")[0], "1");
  ASSERT_TRUE(ui::driving::visibleAlertWithTag(kTVLLaunchGateLikeAlertTag));
  ui::driving::tapAlertButton("喜欢");
  settleRequests();
  EXPECT_EQ(requestCount(kLike), 0u);
  // Nothing is pushed; the list stays on top.
  EXPECT_EQ(top(), screen);
}

TEST_F(LikedListTest, StateThreeOpensTheOwnInvitationToCloseIt) {
  launchFrom(activityEntries(1)[0], "3");
  auto alert = ui::driving::visibleAlertWithTag(kTVLLaunchGateCloseAlertTag);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"去关闭", "接着逛~"}));
  ui::driving::tapAlertButton("去关闭");
  settleRequests();
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(top());
  ASSERT_TRUE(detail);
  // The invitation to close is the one named by the activities answer's inviteID, opened as the
  // user's own and without an index path.
  EXPECT_EQ(detail->inviteID(), "5012");
  EXPECT_TRUE(detail->isUser());
  EXPECT_FALSE(detail->indexPath().has_value());
}

TEST_F(LikedListTest, AnyOtherStateOpensTheLaunchFormWithTheFieldsPresent) {
  Value record = activityEntries(1)[0];
  // The form gets only the fields present: 8 remain, and neither price nor businessArea appears.
  record.erase("price");
  record.erase("lat");
  launchFrom(record, "0");
  settleRequests();
  auto form = std::dynamic_pointer_cast<TVLLaunchInvitationViewController>(top());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->activityInfo().size(), 8u);
  EXPECT_EQ(form->activityInfo().at("activityID"), "2001");
  EXPECT_FALSE(form->activityInfo().contains("price"));
  EXPECT_FALSE(form->activityInfo().contains("businessArea"));
}

TEST_F(LikedListTest, TheCloseNotificationReloadsTheActivitiesAndTheirState) {
  auto screen = launchFrom(activityEntries(1)[0], "3");
  // Dismissing the close alert leaves the activity in state 3 until the notification.
  ui::driving::tapAlertButton("接着逛~");
  answer(kActivities, likedActivities(activityEntries(1), 1, "0"));
  // The notification reloads the activities, whose new answer carries state "0", so the same
  // button now opens the launch form.
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLCloseInvitationNotification);
  settleRequests();
  EXPECT_EQ(requestCount(kActivities), 2u);
  activityRow(*screen, 0)->invitationAction();
  settleRequests();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLLaunchInvitationViewController>(top()));
}

TEST_F(LikedListTest, AFailedUnlikeReloadsItsListSoTheRowComesBack) {
  auto screen = openList();
  once(kUnlikeActivity, refusal("取消喜欢失败"));
  // The long swipe removes the section at once; the refusal then shows in an alert and, once it is
  // dismissed, the list is reloaded and the section returns.
  kits::driving::swipeCell(activityRow(*screen, 1), -320);
  EXPECT_EQ(screen->activityTable()->numberOfSections(), 2);
  settleRequests();
  EXPECT_EQ(lastForm(kUnlikeActivity).at("activityID"), "2002");
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "取消喜欢失败");
  ui::driving::tapAlertButton("OK");
  EXPECT_EQ(requestCount(kActivities), 2u);
  EXPECT_EQ(screen->activityTable()->numberOfSections(), 3);

  // On the invitations page the swipe takes back the invitation's like.
  showInvitations(*screen);
  // The reload after the invitation un-like answers with one entry.
  answer(kInvitations, likedInvitations(1, 1));
  kits::driving::swipeCell(invitationRow(*screen, 0), -320);
  // Right after the swipe the row is gone locally, 2 to 1; after settling, the reload's single row
  // is shown and the title takes its total of 1.
  EXPECT_EQ(screen->invitationTable()->numberOfRowsInSection(0), 1);
  settleRequests();
  EXPECT_EQ(lastForm(kUnlikeInvitation).at("inviteID"), "3000");
  EXPECT_EQ(requestCount(kInvitations), 2u);
  EXPECT_EQ(screen->invitationTable()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(screen->invCollectionBtn()->currentTitle(), "邀约(1)");
  // The invitation swipe sent no activity un-like.
  EXPECT_EQ(requestCount(kUnlikeActivity), 1u);
}

// One state view per page: whichever list answers last, each page shows its own.
TEST_F(LikedListTest, EachPageHasItsOwnEmptyState) {
  for (bool invitationsLast : {true, false}) {
    SCOPED_TRACE(invitationsLast ? "invitations last" : "activities last");
    const Value invitations = likedInvitations(0, 0);
    const Value activities = likedActivities(activityEntries(2), 2);
    answer(kInvitations, invitations);
    answer(kActivities, activities);
    const char* last = invitationsLast ? kInvitations : kActivities;
    // answerLater holds the chosen list's network answer so it arrives after the other list's.
    answerLater(last, invitationsLast ? invitations : activities);
    const char* first = invitationsLast ? kActivities : kInvitations;
    // Adding one to the counts names this screen's answer for the first list and this screen's
    // request for the held one, past what earlier rounds used.
    const size_t firstAnswers = server->answeredCount(first) + 1;
    const size_t lastAsked = requestCount(last) + 1;
    auto screen = std::make_shared<LikedListScreen>();
    screen->inviteAPIManager()->setCache(cache);
    screen->activityAPIManager()->setCache(cache);
    navigation->pushViewController(screen, true);
    // The push is animated, so settle runs the clock through it.
    tvltest::settle(*clock);
    // The other list's answer is in before this one's goes.
    const RTAPIBaseManager& firstManager =
        invitationsLast ? static_cast<const RTAPIBaseManager&>(*screen->activityAPIManager())
                        : *screen->inviteAPIManager();
    ASSERT_TRUE(base::RunLoop::main().runUntil(
        [&] { return server->answeredCount(first) >= firstAnswers && !firstManager.isLoading(); }));
    releaseWhenAsked(last, lastAsked);
    settleRequests();
    // Only the invitations page, whose answer is empty, shows a state view: type 3, no button,
    // inside its own table and as tall as it; the activities' state view is in no view.
    EXPECT_EQ(screen->activityStateView()->superview(), nullptr);
    EXPECT_EQ(screen->invitationStateView()->superview(), screen->invitationTable());
    EXPECT_FALSE(screen->invitationStateView()->isHidden());
    EXPECT_EQ(screen->invitationStateView()->exceptionViewType(), 3u);
    EXPECT_TRUE(screen->invitationStateView()->handleBtn()->isHidden());
    EXPECT_EQ(screen->invitationStateView()->frame().height(),
              screen->invitationTable()->bounds().height());
    navigation->popViewControllerAnimated(false);
    settleRequests();
  }
  // With no activities, the activities page shows its own empty state.
  answer(kActivities, likedActivities(Value::array(), 0));
  auto screen = openList();
  EXPECT_EQ(screen->activityStateView()->superview(), screen->activityTable());
  EXPECT_EQ(screen->activityStateView()->exceptionViewType(), 3u);
  picture("my_liked_empty");
}

TEST_F(LikedListTest, AFailedLoadEndsItsRefreshingAndShowsItsFailedState) {
  once(kActivities, refusal("服务器开小差了"));
  auto screen = openList();
  EXPECT_EQ(screen->activityStateView()->superview(), screen->activityTable());
  EXPECT_EQ(screen->activityStateView()->exceptionViewType(), 2u);
  EXPECT_TRUE(screen->activityStateView()->handleBtn()->isHidden());
  EXPECT_EQ(screen->invitationStateView()->superview(), nullptr);
  // The failed load leaves no progress indicator on the activities table, while the invitations
  // still arrive and set their title.
  EXPECT_EQ(kits::ProgressHUD::allHUDsForView(*screen->activityTable()).size(), 0u);
  EXPECT_EQ(screen->invCollectionBtn()->currentTitle(), "邀约(2)");
  picture("my_liked_failed");

  // A second refusal, from a pull-down, ends the header's refreshing.
  once(kActivities, refusal("服务器开小差了"));
  screen->activityTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_EQ(screen->activityTable()->header()->state(), kits::RefreshState::Idle);
  // No refusal is queued this time, so SetUp's answer returns: the state view leaves the table and
  // the three sections come back.
  screen->activityTable()->triggerHeaderRefresh();
  settleRequests();
  EXPECT_EQ(screen->activityStateView()->superview(), nullptr);
  EXPECT_EQ(screen->activityTable()->numberOfSections(), 3);
}

// A failed list ends only its own indicator: the other list's stays until its own answer.
TEST_F(LikedListTest, AFailedListLeavesTheOtherListsIndicator) {
  once(kActivities, refusal("服务器开小差了"));
  answerLater(kInvitations, likedInvitations(2, 2));
  auto screen = std::make_shared<LikedListScreen>();
  screen->inviteAPIManager()->setCache(cache);
  screen->activityAPIManager()->setCache(cache);
  navigation->pushViewController(screen, false);
  // Waits until the activities' failed state is shown, then moves the clock on one unit and runs
  // what is pending before counting indicators.
  ASSERT_TRUE(base::RunLoop::main().runUntil(
      [&] { return screen->activityStateView()->superview() != nullptr; }));
  clock->advance(1);
  base::RunLoop::main().runPending();
  EXPECT_EQ(kits::ProgressHUD::allHUDsForView(*screen->activityTable()).size(), 0u);
  // The held invitations request still has its indicator.
  EXPECT_EQ(kits::ProgressHUD::allHUDsForView(*screen->invitationTable()).size(), 1u);
  // Its own answer ends it.
  releaseWhenAsked(kInvitations, 1);
  // Waits until the released answer's two entries are in the list.
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([&] { return screen->invitationListArray().size() == 2; }));
  tvltest::settle(*clock);
  EXPECT_EQ(kits::ProgressHUD::allHUDsForView(*screen->invitationTable()).size(), 0u);
}

TEST_F(LikedListTest, TapsOpenTheDetailsAndThePoster) {
  // With the queued answers cleared, the devserver's own liked data fills both lists.
  server->clearAnswers();  // the fixture's liked activities and invitations
  auto screen = openList();
  picture("my_liked_activities_full");
  kits::driving::swipeCell(activityRow(*screen, 0), -80);
  settleRequests();
  picture("my_liked_activity_swiped");
  activityRow(*screen, 0)->hideSwipe(false);

  ui::driving::tapRow(screen->activityTable(), {1, 0});
  settleRequests();
  auto activity = std::dynamic_pointer_cast<TVLPlayDetailViewController>(top());
  ASSERT_TRUE(activity);
  // The detail gets the tapped section's activity id and isOnInvite "0".
  EXPECT_EQ(activity->activityID(), screen->playListArray()[1].at("activityID"));
  EXPECT_EQ(activity->isOnInvite(), "0");
  navigation->popViewControllerAnimated(false);
  settleRequests();

  // Calling the delegate directly adds a big-picture view to the screen's view; the loop checks
  // its image URL and removes it from the view.
  activityRow(*screen, 0)->playListDelegate()->lookPicture("http://127.0.0.1/poster.png", nullptr);
  bool shown = false;
  for (const auto& subview : screen->view()->subviews()) {
    if (auto big = std::dynamic_pointer_cast<TVLLookBigPictureView>(subview)) {
      shown = big->imageUrl() == "http://127.0.0.1/poster.png";
      big->removeFromSuperview();
    }
  }
  EXPECT_TRUE(shown);

  showInvitations(*screen);
  picture("my_liked_invitations_full");
  // On the invitations page, row 1 opens the invitation detail with that entry's id and index
  // path.
  ui::driving::tapRow(screen->invitationTable(), {0, 1});
  settleRequests();
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), TVLRecordInviteID(screen->invitationListArray()[1]));
  EXPECT_EQ(detail->indexPath(), (ui::IndexPath{0, 1}));
}

}  // namespace
}  // namespace mylists
