// The activity detail driven headlessly against the devserver with taps: the list states, the
// like and its gates, the like message, the launch gate with the screen's own state, the
// first-visit overlay, the failure page, and the screens it opens.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/fixtures.h"
#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/keyboard.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCell.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewCell.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

namespace {

using base::Value;
using detailtest::kOwnID;

// The three request keys for the detail read, the like and the like message; the devserver
// answers, counts and records requests by these strings.
constexpr char kPlayDetailScreenDetail[] = "interface=Event&api=ActivityDetail";
constexpr char kPlayDetailScreenLike[] = "interface=Event&api=CollectActivity";
constexpr char kPlayDetailScreenMessage[] = "interface=User&api=UpdateContent";

// A like row by the signed-in account (kOwnID) on record `eventRID`; only own rows show the edit
// button (row 0 shown, row 1 hidden in the like test), so the message tests need these rows.
Value ownLike(const std::string& eventRID, const std::string& content) {
  return {{"eventRID", eventRID}, {"userID", kOwnID}, {"userImg", ""},     {"userName", "阿青"},
          {"launchAge", "26"},    {"sex", "0"},       {"content", content}};
}

class PlayDetailTest : public detailtest::DetailScreenTest {
 protected:
  // The base setup runs first, so the defaults store and the server exist before the overlay flag
  // is written.
  void SetUp() override {
    DetailScreenTest::SetUp();
    // The overlay has a test of its own; elsewhere it would cover the pictures.
    base::UserDefaults::standard().setString("isFirst", kTVLisFirstIntoPlayDetail);
  }

  // The fixture record with `patch` merged into its "data", answered from now on.
  void answerDetail(const Value& patch) {
    // The record is read from disk on each call, so patches never stack: every call starts again
    // from the unpatched fixture.
    auto text = base::readFile(server->fixturesDir() + "/Event/ActivityDetail.json");
    ASSERT_TRUE(text);
    // The running server's base URL is filled into the text before parsing, so addresses in the
    // record point at this devserver.
    Value answer = *base::parseJson(devserver::fillServerAddress(*text, server->baseURL()));
    // Each top-level key of `patch` replaces the key of that name in "data" whole; nested values
    // are not merged. For example {{"ifCollect", "2"}} changes only that flag and keeps both
    // lists.
    for (const auto& [key, value] : patch.items()) answer["data"][key] = value;
    server->setAnswer(kPlayDetailScreenDetail, devserver::Answer::json(answer));
  }

  // The clock is settled so the push and the first read start, then the read manager is waited on,
  // so callers get a screen that already holds its first answer.
  std::shared_ptr<TVLPlayDetailViewController> open(const std::string& isOnInvite = "0") {
    auto screen = std::make_shared<TVLPlayDetailViewController>();
    screen->setActivityID("2001");
    screen->setIsOnInvite(isOnInvite);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    finished(screen->apiManager());
    return screen;
  }

  size_t requests(const std::string& method) const { return server->requestCount(method); }
  // Returns an empty map when nothing was sent, so `.at()` on it throws instead of reading an
  // older form.
  std::map<std::string, std::string> lastForm(const std::string& method) const {
    auto sent = server->requests(method);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  // Returns the text of the first Label among the header's subviews, or "" when the header has
  // none.
  static std::string sectionTitle(TVLPlayDetailViewController& screen, long section) {
    auto header = screen.viewForHeaderInSection(screen.myTableView(), section);
    for (const auto& view : header->subviews()) {
      if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) return label->text();
    }
    return "";
  }
  // Returns null when the cell at (row, section) is of another type.
  template <class Cell>
  static std::shared_ptr<Cell> cell(TVLPlayDetailViewController& screen, long row, long section) {
    return std::dynamic_pointer_cast<Cell>(
        screen.myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, section)));
  }
  // The pop has no animation, and the clock is settled so the screen below is on top before the
  // next step.
  void back() {
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
};

TEST_F(PlayDetailTest, SectionsFollowTheListsAndTheTableWaitsForTheFirstAnswer) {
  // Both lists come from the unpatched fixture, so a case can restore them after an earlier case
  // emptied them.
  auto text = base::readFile(server->fixturesDir() + "/Event/ActivityDetail.json");
  Value fixture = *base::parseJson(devserver::fillServerAddress(*text, server->baseURL()));
  Value launches = fixture["data"]["launchList"];
  Value likes = fixture["data"]["collectList"];
  struct Case {
    const char* picture;
    Value patch;
    std::vector<std::string> titles;
    std::vector<long> rows;
  };
  // An empty list gives no section of its own. With both lists empty, one section with zero rows
  // is left, titled from collectNum. launchNum as the number 2 and as the string "2" give the same
  // title.
  const Case cases[] = {
      {"activity_detail_empty",
       {{"launchList", Value::array()}, {"collectList", nullptr}, {"collectNum", "0"}},
       {"0人喜欢这个活动"},
       {0}},
      {"activity_detail_likes_only",
       {{"launchList", Value::array()}, {"collectList", likes}},
       {"3人喜欢这个活动"},
       {3}},
      {"activity_detail_launches_only",
       {{"launchList", launches}, {"collectList", Value::array()}, {"launchNum", 2}},
       {"2人发起DAVORI"},
       {2}},
      {"activity_detail_both",
       {{"launchList", launches}, {"collectList", likes}, {"launchNum", "2"}},
       {"2人发起DAVORI", "3人喜欢这个活动"},
       {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    answerDetail(c.patch);
    auto screen = std::make_shared<TVLPlayDetailViewController>();
    screen->setActivityID("2001");
    // The push has no animation and nothing is settled yet, so the table can be checked before any
    // answer.
    navigation->pushViewController(screen, false);
    EXPECT_TRUE(screen->myTableView()->isHidden());
    tvltest::settle(*clock);
    finished(screen->apiManager());
    EXPECT_FALSE(screen->myTableView()->isHidden());
    auto table = screen->myTableView();
    ASSERT_EQ(table->numberOfSections(), static_cast<long>(c.titles.size()));
    for (size_t s = 0; s < c.titles.size(); ++s) {
      EXPECT_EQ(sectionTitle(*screen, static_cast<long>(s)), c.titles[s]);
      EXPECT_EQ(table->numberOfRowsInSection(static_cast<long>(s)), c.rows[s]);
    }
    // The empty case is exactly one section with zero rows. Then the null view shows and scrolling
    // stops.
    bool empty = c.rows == std::vector<long>{0};
    EXPECT_EQ(screen->nullView()->isHidden(), !empty);
    EXPECT_EQ(table->isScrollEnabled(), !empty);
    picture(c.picture);
    // Each case is popped, so the next case starts with a new screen.
    back();
  }
}

TEST_F(PlayDetailTest, RowsOpenTheirScreensAndTheLastLaunchRowHasNoLine) {
  auto screen = open();
  // In the default fixture the launches form section 0 and the likes form section 1.
  ASSERT_TRUE(screen->isLaunchSection(0));
  // Of the two launch rows, only the last (row 1) hides its line.
  EXPECT_FALSE(cell<TVLPlayDetailViewCell>(*screen, 0, 0)->lineLabel.lock()->isHidden());
  EXPECT_TRUE(cell<TVLPlayDetailViewCell>(*screen, 1, 0)->lineLabel.lock()->isHidden());
  // A launch row's figures come from the row's own height operation.
  EXPECT_EQ(
      screen->heightForRowAtIndexPath(screen->myTableView(), ui::IndexPath::indexPathForRow(1, 0)),
      TVLPlayDetailViewCell::heightForRowWithContent("下班后夜游西湖，AA制，人多热闹"));

  // A launch row opens its invitation (5018 for row 1) and passes on the row's own index path.
  ui::driving::tapView(cell<TVLPlayDetailViewCell>(*screen, 1, 0));
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLInvitationDetailVC>(), nullptr);
  EXPECT_EQ(top<TVLInvitationDetailVC>()->inviteID(), "5018");
  EXPECT_EQ(top<TVLInvitationDetailVC>()->indexPath(), ui::IndexPath::indexPathForRow(1, 0));
  back();

  // The poster on a launch row opens the launcher's personal page, not the invitation.
  ui::driving::tapView(cell<TVLPlayDetailViewCell>(*screen, 0, 0)->posterImageView);
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLOtherPersonalViewController>(), nullptr);
  EXPECT_EQ(top<TVLOtherPersonalViewController>()->userID(), "21002");
  back();

  ui::driving::tapView(cell<TVLPlayDetailInterestCell>(*screen, 0, 1));
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLOtherPersonalViewController>(), nullptr);
  EXPECT_EQ(top<TVLOtherPersonalViewController>()->userID(), "21004");
  back();

  // The map button opens the map with the activity's place name.
  ui::driving::tapView(screen->mapBtn());
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLMapViewController>(), nullptr);
  EXPECT_EQ(top<TVLMapViewController>()->merchentName(), "西湖夜游");
  back();

  // The page address is the server base followed by /web/activity/ and the activity id, 2001 here.
  ui::driving::tapView(screen->tableHeaderView()->detailButton);
  tvltest::settle(*clock);
  auto page = top<TVLBaseWebViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleString(), "活动详情");
  EXPECT_EQ(page->loadUrlString(), server->baseURL() + "/web/activity/2001.html");
  back();

  // The share tool is added to the key window rather than pushed, so it is found among the
  // window's subviews.
  ui::driving::tapView(screen->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  bool shared = false;
  for (const auto& view : ui::Application::sharedApplication().keyWindow()->subviews()) {
    shared = shared || std::dynamic_pointer_cast<TVLSocialShareToolView>(view) != nullptr;
  }
  EXPECT_TRUE(shared);
}

TEST_F(PlayDetailTest, LikeGatesThenLikesReadsAgainAndShowsTheOwnEditButton) {
  // Liked already: the heart pulses, nothing is sent, no hint.
  answerDetail({{"ifCollect", "2"}});
  auto liked = open();
  // The animation is checked straight after the tap, before the clock moves on.
  ui::driving::tapView(liked->collectionBtn());
  EXPECT_NE(liked->collectionIcon()->layer().animationForKey("transform"), nullptr);
  tvltest::settle(*clock);
  EXPECT_EQ(requests(kPlayDetailScreenLike), 0u);
  EXPECT_EQ(hintText(), "(no hint)");
  back();

  // Signed out (the detail still shows) and not activated: the gates, nothing sent.
  answerDetail({{"ifCollect", "1"}});
  TVLUserPassport::logout();
  auto signedOut = open();
  // The read is still sent while signed out, with an empty userID.
  EXPECT_EQ(lastForm(kPlayDetailScreenDetail).at("userID"), "");
  EXPECT_FALSE(signedOut->myTableView()->isHidden());
  // The like and launch buttons both present the first register step inside a navigation
  // controller.
  for (const auto& button : {signedOut->collectionBtn(), signedOut->launchBtn()}) {
    ui::driving::tapView(button);
    tvltest::settle(*clock);
    auto stack =
        std::dynamic_pointer_cast<ui::NavigationController>(signedOut->presentedViewController());
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(stack->topViewController()), nullptr);
    // The dismissal clears the way, so the next tap's presentation is checked on its own.
    signedOut->dismissViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
  back();
  signIn(kOwnID);
  // With account status 2, the like presents the activation screen instead of sending.
  TVLUserPassport::setUserAccountStatusWithStatus(2);
  auto inactive = open();
  ui::driving::tapView(inactive->collectionBtn());
  tvltest::settle(*clock);
  auto stack =
      std::dynamic_pointer_cast<ui::NavigationController>(inactive->presentedViewController());
  ASSERT_NE(stack, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(stack->topViewController()),
            nullptr);
  inactive->dismissViewControllerAnimated(false);
  tvltest::settle(*clock);
  EXPECT_EQ(requests(kPlayDetailScreenLike), 0u);
  back();

  // A like: the hint, the notification, the liked look and a second read with the own row.
  TVLUserPassport::setUserAccountStatusWithStatus(1);
  auto screen = open();
  int posted = 0;
  // The closure captures `posted` by reference, so the observer is removed before the test ends.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLActCollectStateChangeNotification, nullptr, [&](const base::Notification&) { ++posted; });
  // The answer for the read that follows the like: the own row first and collectNum raised to 4
  // from the fixture's three likes.
  auto text = base::readFile(server->fixturesDir() + "/Event/ActivityDetail.json");
  Value likes = (*base::parseJson(
      devserver::fillServerAddress(*text, server->baseURL())))["data"]["collectList"];
  likes.insert(likes.begin(), ownLike("88009", ""));
  answerDetail({{"ifCollect", "2"}, {"collectList", likes}, {"collectNum", "4"}});
  size_t reads = requests(kPlayDetailScreenDetail);
  ui::driving::tapView(screen->collectionBtn());
  // Only the like's own manager is waited on here. The hint, the notification and the liked look
  // all come from the like answer, before the second read is checked.
  finished(screen->collectionAPIManager());
  EXPECT_EQ(lastForm(kPlayDetailScreenLike),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"activityID", "2001"}}));
  EXPECT_EQ(hintText(), "已喜欢");
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(screen->isCollect());
  EXPECT_EQ(screen->collectionIcon()->image(), ui::Image::imageNamed("actCollection.png"));
  // Now the read started by the like is waited on, and exactly one more detail request is
  // expected.
  finished(screen->apiManager());
  EXPECT_EQ(requests(kPlayDetailScreenDetail), reads + 1);
  // The like section is 1 because the fixture still has launches in section 0.
  long likeSection = 1;
  EXPECT_FALSE(
      cell<TVLPlayDetailInterestCell>(*screen, 0, likeSection)->editBtn.lock()->isHidden());
  EXPECT_TRUE(cell<TVLPlayDetailInterestCell>(*screen, 1, likeSection)->editBtn.lock()->isHidden());
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());

  // A refused like: the hint, nothing else.
  back();
  answerDetail({{"ifCollect", "1"}});
  auto refused = open();
  // This one-time failure carries a server message, but the hint shows the fixed text "收藏失败"
  // rather than "msg".
  server->addOneTimeAnswer(kPlayDetailScreenLike,
                           devserver::Answer::json({{"code", 500}, {"msg", "信息已收到"}}));
  ui::driving::tapView(refused->collectionBtn());
  finished(refused->collectionAPIManager());
  EXPECT_EQ(hintText(), "收藏失败");
  EXPECT_FALSE(refused->isCollect());
  EXPECT_EQ(refused->collectionIcon()->image(), ui::Image::imageNamed("actUncollection.png"));
}

TEST_F(PlayDetailTest, LikeMessageEmptyLineBreakOtherRowAndFailure) {
  // Launches are emptied, so the two own likes (88009 with text, 88010 empty) form section 0.
  Value likes = Value::array({ownLike("88009", "想去"), ownLike("88010", "")});
  answerDetail({{"ifCollect", "2"}, {"collectList", likes}, {"launchList", Value::array()}});
  auto screen = open();
  const auto& bar = screen->inputToolbarView();
  const auto& textView = bar->textView();
  EXPECT_EQ(textView->placeholder(), "添加喜欢感言");
  EXPECT_EQ(bar->maxInputNumber(), 30);
  // The shared keyboard manager is off while this screen shows, so the screen's own input bar
  // handles the keyboard.
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());

  // The edit button stores the row's eventRID and raises the keyboard with the bar.
  ui::driving::tapView(cell<TVLPlayDetailInterestCell>(*screen, 0, 0)->editBtn.lock());
  tvltest::settle(*clock);
  EXPECT_EQ(screen->eventRID(), "88009");
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  picture("activity_detail_like_message");

  // Empty: a toast, nothing sent, the keyboard stays.
  ui::driving::tapView(bar->sendButton());
  tvltest::settle(*clock);
  EXPECT_EQ(toastText(), "喜欢感言不能为空");
  EXPECT_EQ(requests(kPlayDetailScreenMessage), 0u);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());

  // A line break alone is a message.
  ASSERT_TRUE(ui::driving::pressReturn(*textView->internalTextView()));
  ui::driving::tapView(bar->sendButton());
  finished(screen->updataContentManager());
  EXPECT_EQ(lastForm(kPlayDetailScreenMessage),
            (std::map<std::string, std::string>{
                {"userID", kOwnID}, {"eventRID", "88009"}, {"content", "\n"}}));
  EXPECT_EQ(toastText(), "发表成功");
  // After a successful send, the bar is cleared and the keyboard closes; the read that follows is
  // waited on next.
  EXPECT_EQ(textView->text(), "");
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  finished(screen->apiManager());

  // Another row empties the bar; the same row keeps what was typed.
  ui::driving::tapView(cell<TVLPlayDetailInterestCell>(*screen, 0, 0)->editBtn.lock());
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::typeText(*textView->internalTextView(), "周末见"));
  window->endEditing(true);
  tvltest::settle(*clock);
  ui::driving::tapView(cell<TVLPlayDetailInterestCell>(*screen, 0, 0)->editBtn.lock());
  tvltest::settle(*clock);
  EXPECT_EQ(textView->text(), "周末见");
  window->endEditing(true);
  tvltest::settle(*clock);
  ui::driving::tapView(cell<TVLPlayDetailInterestCell>(*screen, 1, 0)->editBtn.lock());
  tvltest::settle(*clock);
  EXPECT_EQ(textView->text(), "");
  EXPECT_EQ(screen->eventRID(), "88010");

  // A failed send gives the text back to the bar.
  server->addOneTimeAnswer(kPlayDetailScreenMessage,
                           devserver::Answer::json({{"code", 500}, {"msg", "太长了"}}));
  ASSERT_TRUE(ui::driving::typeText(*textView->internalTextView(), "一起去"));
  ui::driving::tapView(bar->sendButton());
  finished(screen->updataContentManager());
  EXPECT_EQ(lastForm(kPlayDetailScreenMessage).at("content"), "一起去");
  EXPECT_EQ(alertMessage(), "太长了");
  EXPECT_EQ(textView->text(), "一起去");
}

TEST_F(PlayDetailTest, LaunchFollowsTheNotifiedStateAndCloseOpensTheOwnInvitation) {
  answerDetail({{"inviteID", "5099"}});
  auto screen = open("0");
  // The posted refresh state updates the open screen's isOnInvite, here from "0" to "3".
  TVLPostPlaylistRefresh("3");
  EXPECT_EQ(screen->isOnInvite(), "3");
  ui::driving::tapView(screen->launchBtn());
  tvltest::settle(*clock);
  // In state "3" the launch is refused with an alert. "去关闭" opens the screen's own invitation
  // (inviteID 5099) with isUser false and no index path.
  EXPECT_EQ(alertMessage(), "当前邀约尚未结束，您可以关闭后，再发起新的邀约");
  ASSERT_TRUE(ui::driving::tapAlertButton("去关闭"));
  tvltest::settle(*clock);
  auto detail = top<TVLInvitationDetailVC>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->inviteID(), "5099");
  EXPECT_FALSE(detail->isUser());
  EXPECT_FALSE(detail->indexPath().has_value());
  back();

  // State "1": "喜欢" runs the screen's own like.
  TVLPostPlaylistRefresh("1");
  ui::driving::tapView(screen->launchBtn());
  tvltest::settle(*clock);
  // Set after the alert shows but before the like, because the second read after the like uses
  // this answer.
  answerDetail({{"inviteID", "5099"}, {"ifCollect", "2"}});  // the record read after the like
  ASSERT_TRUE(ui::driving::tapAlertButton("喜欢"));
  finished(screen->collectionAPIManager());
  finished(screen->apiManager());
  EXPECT_EQ(requests(kPlayDetailScreenLike), 1u);
  EXPECT_TRUE(screen->isCollect());
}

TEST_F(PlayDetailTest, OverlayShowsOnceOnTheFirstAnswerAndATapRemovesIt) {
  // Removing the flag makes this visit a first visit.
  base::UserDefaults::standard().removeObjectForKey(kTVLisFirstIntoPlayDetail);
  // The first read fails, so no overlay shows yet.
  server->addOneTimeAnswer(kPlayDetailScreenDetail,
                           devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  auto screen = open();
  EXPECT_EQ(screen->indicatorView(), nullptr);  // only a successful answer shows it
  // The second read succeeds, so the overlay goes on the window and the flag is written back.
  screen->requestData();
  finished(screen->apiManager());
  ASSERT_NE(screen->indicatorView(), nullptr);
  EXPECT_EQ(screen->indicatorView()->superview(), window);
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(kTVLisFirstIntoPlayDetail), "isFirst");
  picture("activity_detail_overlay");
  ui::driving::tapView(screen->indicatorView());
  tvltest::settle(*clock);
  EXPECT_EQ(screen->indicatorView(), nullptr);
  // Another successful read, and a new screen as well, leave the overlay off once it is dismissed.
  screen->requestData();
  finished(screen->apiManager());
  EXPECT_EQ(screen->indicatorView(), nullptr);
  back();
  EXPECT_EQ(open()->indicatorView(), nullptr);

  // Shown on the window, it goes with the screen rather than cover the next one.
  base::UserDefaults::standard().removeObjectForKey(kTVLisFirstIntoPlayDetail);
  auto left = open();
  // The overlay is watched weakly, so the check passes whether it is freed or only detached from
  // the window.
  std::weak_ptr<ui::View> overlay = left->indicatorView();
  ASSERT_FALSE(overlay.expired());
  back();
  EXPECT_TRUE(overlay.expired() || overlay.lock()->superview() == nullptr);
}

TEST_F(PlayDetailTest, FailurePageKeepsTheBottomBarAndItsRetryLoads) {
  server->addOneTimeAnswer(kPlayDetailScreenDetail,
                           devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  auto screen = open();
  EXPECT_TRUE(screen->myTableView()->isHidden());
  const auto& failure = screen->exceptionView();
  ASSERT_FALSE(failure->isHidden());
  ASSERT_NE(failure->superview(), nullptr);
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // The failure page starts under the 64-point top and stops 50 points above the bottom, leaving
  // the bottom bar uncovered. A 667-point-tall screen gives a height of 553.
  EXPECT_EQ(failure->frame(), ui::Rect(0, 64, size.width, size.height - 114));
  picture("activity_detail_failed");
  // Retry reads again, removes the page and shows the table.
  ui::driving::tapView(failure->handleBtn());
  finished(screen->apiManager());
  EXPECT_EQ(failure->superview(), nullptr);
  EXPECT_FALSE(screen->myTableView()->isHidden());
}

TEST_F(PlayDetailTest, NotificationsReadAgainAndThePageIsCounted) {
  auto screen = open();
  // Each of the three notifications starts exactly one detail read.
  for (const char* name :
       {KTVLComfirmApplicationNotification, KTVLLaunchInvitationSuccessNotification,
        KTVLCloseInvitationNotification}) {
    size_t before = requests(kPlayDetailScreenDetail);
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    finished(screen->apiManager());
    EXPECT_EQ(requests(kPlayDetailScreenDetail), before + 1) << name;
  }
  back();
  std::vector<std::string> events;
  // Only events for PlayDetailPage are kept: one begin on show and one end on pop, in that order.
  for (const auto& event : kits::UsageStatistics::recordedEvents()) {
    if (event.value("page", "") == "PlayDetailPage") events.push_back(event.value("event", ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"page_begin", "page_end"}));
  // Released with its stack: a later notification reaches nobody.
  std::weak_ptr<TVLPlayDetailViewController> gone = screen;
  screen.reset();
  tvltest::settle(*clock);
  EXPECT_TRUE(gone.expired());
  size_t before = requests(kPlayDetailScreenDetail);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLCloseInvitationNotification);
  EXPECT_EQ(requests(kPlayDetailScreenDetail), before);
}

}  // namespace
