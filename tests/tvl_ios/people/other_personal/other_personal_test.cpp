// Another user's page driven headlessly against the devserver: loading and the empty state,
// the header, sections and rows, the bottom bar and menu by relation, friend operations, the
// chat gate with the day's free chats and the deduction, the account gate, the photo strip and
// the blacklist hints.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "platform/base/file_io.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controllers/alert_box.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/joined/TVLOtherActivityVC.h"
#include "tvl_ios/people/other_personal/TVLAvatarCollectionCell.h"
#include "tvl_ios/people/other_personal/TVLBasicInfoRows.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/other_personal/TVLPersonBasicInfoViewCell.h"
#include "tvl_ios/people/photo_browser/TVLPhotoBrowserViewController.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/people/shared/TVLPersonOneSectionCell.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace {

using base::Value;

// Drives another user's page headlessly against the devserver, answering the detail request from
// the PersonDetail fixture with chosen fields patched in. The fixture stores the own user with a
// given account status, pushes the page and waits until its detail manager stops loading. Helpers
// then read the bottom bar's button titles, the menu alert, the last toast or HUD, and the form
// last sent for a request. Held answers let tests inspect the page before its record arrives, and
// TearDown closes any alerts left open by tapping their first button.
constexpr char kDetail[] = "interface=User&api=PersonDetail";
constexpr char kOperate[] = "interface=FriendsManager&api=OperateFriends";
constexpr char kAddLinkman[] = "interface=User&api=AddLinkman";
constexpr char kDeduction[] = "interface=Credit&api=minusCredit";
// kOwnID is the user that PeopleScreenTest::SetUp stores, and kOtherID is the page opened by
// default.
constexpr char kOwnID[] = "12";
constexpr char kOtherID[] = "20000";

class OtherPersonalTest : public peopletest::PeopleScreenTest {
 protected:
  void SetUp() override {
    PeopleScreenTest::SetUp();
    // The app key set here reappears as the shown person's appKey in the first test.
    base::Settings::shared().set("messaging.app_key", "23456789");
    // Status 1 lets actions through; the account gate test shows that status 2 presents the
    // activation screen instead.
    signIn(1);
  }
  void TearDown() override {
    // The loop is capped at ten rounds so that an alert which keeps reopening, or whose first
    // button cannot be tapped, cannot hang teardown. It also stops early on an alert without
    // buttons.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) {
      auto titles = ui::driving::visibleAlert()->buttonTitles();
      if (titles.empty() || !ui::driving::tapAlertButton(titles.front())) break;
      settle();
    }
    PeopleScreenTest::TearDown();
  }
  // Starts messaging and signs in as the own user: conversations open only for a signed-in
  // messaging user.
  static void signInToMessaging() {
    TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
    bool signedIn = false;
    TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
        kOwnID, "pw", nullptr, [&] { signedIn = true; }, [](const kits::Error&) {});
    // The assertion fails when the success callback has not set signedIn by the time runUntil
    // returns; the failure callback does nothing.
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return signedIn; }));
  }
  // After logout, this signs the user in again with the given status, as the account gate test
  // does with 2.
  static void signIn(long long accountStatus) {
    TVLUserPassport::storageUserInfo(
        {{"userID", kOwnID}, {"userName", "小明"}, {"accountStatus", accountStatus}});
  }

  // The fixture record with `patch` merged into its "data", answered from now on.
  Value record(const Value& patch) const {
    // fillServerAddress puts this server's base URL into the fixture text before it is parsed. The
    // file must exist and hold valid JSON for both dereferences to hold.
    auto text = base::readFile(server->fixturesDir() + "/User/PersonDetail.json");
    Value answer = *base::parseJson(devserver::fillServerAddress(*text, server->baseURL()));
    // Each patch key replaces or adds one field of "data", and an empty patch leaves the fixture
    // as it is. For example, {{"weight", "100"}} turns the record into a friend's.
    for (const auto& [key, value] : patch.items()) answer["data"][key] = value;
    return answer;
  }
  void answerRecord(const Value& patch) {
    // setAnswer keeps answering every later detail request, reloads included, until it is called
    // again. One-off answers go through addOneTimeAnswer instead.
    server->setAnswer(kDetail, devserver::Answer::json(record(patch)));
  }

  // Returns only once the detail manager has stopped loading, so callers see either the applied
  // record or the empty state that follows a failure.
  std::shared_ptr<TVLOtherPersonalViewController> open(const std::string& userID = kOtherID) {
    auto screen = std::make_shared<TVLOtherPersonalViewController>();
    screen->setUserID(userID);
    push(screen);
    loaded(screen);
    return screen;
  }
  template <class Manager>
  void finished(const std::shared_ptr<Manager>& manager) {
    // Every request the page makes is awaited this way: answered polls until the manager's
    // isLoading turns false.
    answered([&] { return !manager->isLoading(); });
  }
  void loaded(const std::shared_ptr<TVLOtherPersonalViewController>& screen) {
    finished(screen->personalAPIManager());
  }

  // The titles of the bottom bar's buttons, left to right.
  static std::vector<std::string> bar(const TVLOtherPersonalViewController& screen) {
    std::vector<std::string> titles;
    // The own page has no footer view, and it reads as an empty bar.
    if (!screen.footerView()) return titles;
    for (const auto& view : screen.footerView()->subviews()) {
      // Only buttons are listed, and a button without a normal title reads as an empty string.
      if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
        titles.push_back(button->titleForState(ui::ControlStateNormal).value_or(""));
      }
    }
    return titles;
  }
  // Taps the first footer button whose normal title matches and lets the UI settle. A missing
  // title records a failure but does not stop the test. The footer must exist, so this is never
  // used on the own page.
  void tapBar(const TVLOtherPersonalViewController& screen, const std::string& title) {
    for (const auto& view : screen.footerView()->subviews()) {
      auto button = std::dynamic_pointer_cast<ui::Button>(view);
      if (button && button->titleForState(ui::ControlStateNormal).value_or("") == title) {
        ui::driving::tapView(button);
        settle();
        return;
      }
    }
    ADD_FAILURE() << "no " << title;
  }
  static bool hasMenu(const TVLOtherPersonalViewController& screen) {
    const auto& right = screen.superNavBarView()->rightButton();
    // The menu counts as shown only when the right button exists, is not hidden and still has a
    // superview. The own page and the reserved id fail this check.
    return right && !right->isHidden() && right->superview();
  }
  void openMenu(const std::shared_ptr<TVLOtherPersonalViewController>& screen) {
    ui::driving::tapView(screen->superNavBarView()->rightButton());
    settle();
  }
  static std::vector<std::string> alertButtons() {
    auto alert = ui::driving::visibleAlert();
    return alert ? alert->buttonTitles() : std::vector<std::string>{};
  }
  // Returns a sentinel text when no alert is visible, so a failed comparison shows plainly what
  // was missing. toastText and hintText do the same.
  static std::string alertMessage() {
    auto alert = ui::driving::visibleAlert();
    return alert ? alert->message().value_or("") : "(no alert)";
  }
  static std::string toastText() {
    auto toast = kits::driving::lastShownToast();
    return toast ? toast->text() : "(no toast)";
  }
  static std::string hintText() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "(no hint)";
  }
  std::map<std::string, std::string> lastForm(const std::string& method) const {
    auto sent = server->requests(method);
    // Uses the latest request sent for the method, or an empty map when none was sent.
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    // Returns null when the top of the stack is not a Screen, which the ASSERT_TRUE checks rely
    // on.
    return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
  }
  std::shared_ptr<TVLPersonOneSectionCell> entryRow(
      const std::shared_ptr<TVLOtherPersonalViewController>& screen, long row) {
    // With photos, the strip takes section 0 and the entry rows move to section 1; without photos,
    // they sit in section 0. For example, the full fixture has five photos, so row 0 is {1, 0}.
    const long section = screen->userImgsArray().empty() ? 0 : 1;
    return std::dynamic_pointer_cast<TVLPersonOneSectionCell>(
        screen->myTableView()->cellForRowAtIndexPath({section, row}));
  }
  static bool dotShown(const std::shared_ptr<TVLPersonOneSectionCell>& cell) {
    for (const auto& view : cell->contentView()->subviews()) {
      // The invite dot is found by its 5×5 frame, and the first such subview decides. A cell
      // without one reports no dot.
      if (view->frame().size.width == 5 && view->frame().size.height == 5) return !view->isHidden();
    }
    return false;
  }
};

TEST_F(OtherPersonalTest, BuildsOnTheNextTurnThenFillsEverythingFromTheRecord) {
  auto slow = devserver::Answer::json(record({}));
  slow.held = true;
  server->addOneTimeAnswer(kDetail, slow);
  // asked is one beyond the requests already sent, so releaseWhenAsked waits for exactly the
  // request this page makes.
  const size_t asked = server->requestCount(kDetail) + 1;
  auto screen = std::make_shared<TVLOtherPersonalViewController>();
  screen->setUserID(kOtherID);
  navigation->pushViewController(screen, false);
  // The view has loaded, but the page is built on the next turn.
  EXPECT_EQ(screen->myTableView(), nullptr);
  settle();
  ASSERT_NE(screen->myTableView(), nullptr);
  // The empty state: no photos, entry rows at "0", no info rows, no bar; the menu is there.
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 2);
  EXPECT_EQ(entryRow(screen, 0)->rightLabel->text(), "0");
  EXPECT_EQ(entryRow(screen, 1)->rightLabel->text(), "0");
  EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(1), 0);
  EXPECT_EQ(screen->footerView(), nullptr);
  EXPECT_TRUE(hasMenu(*screen));
  // The bottom inset is 50 even before a bar exists; only the own page gets 0.
  EXPECT_EQ(screen->myTableView()->contentInset().bottom, 50);
  picture("other_personal_empty");

  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kDetail, asked));
  loaded(screen);
  // Signed in, the request carries the own id as userID and the page's id as visitorID. Signed
  // out, only visitorID is sent.
  EXPECT_EQ(lastForm(kDetail),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"visitorID", kOtherID}}));
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "小林");
  EXPECT_EQ(screen->person()->personId(), "20000");
  EXPECT_EQ(screen->person()->appKey(), "23456789");
  // Photos, entries, info; five photos take two rows of tiles.
  const auto& table = screen->myTableView();
  ASSERT_EQ(table->numberOfSections(), 3);
  // Four tiles and three 0.5-point gaps fill the 375-point width: (375 - 1.5) / 4 = 93.375. Two
  // rows add one more gap: 2 * 93.375 + 0.5 = 187.25.
  const double side = (375 - 1.5) / 4;
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).height(), side * 2 + 0.5);
  EXPECT_EQ(entryRow(screen, 0)->rightLabel->text(), "2");
  EXPECT_FALSE(dotShown(entryRow(screen, 0)));
  EXPECT_EQ(entryRow(screen, 1)->rightLabel->text(), "5");
  // The full record gives nine info rows. {2, 5} is the height row, whose content has "cm"
  // appended.
  EXPECT_EQ(table->numberOfRowsInSection(2), 9);
  auto height = std::dynamic_pointer_cast<TVLPersonBasicInfoViewCell>(
      screen->cellForRowAtIndexPath(table, {2, 5}));
  ASSERT_TRUE(height);
  EXPECT_EQ(height->titleLabel->text(), "身高");
  EXPECT_EQ(height->content(), "175cm");
  EXPECT_EQ(bar(*screen), (std::vector<std::string>{"加为好友", "聊天"}));
  // The cover: a blurred thumbnail h = 375 * 256 / 375 + 30 = 286 high.
  EXPECT_EQ(TVLOtherPersonalViewController::coverAddress("http://p/a.png"),
            "http://p/a.png?imageMogr2/thumbnail/x286/blur/50x100");
  // The avatar image arrives asynchronously, so the test waits for it before taking the picture.
  answered([&] { return screen->avatarImageView()->image() != nullptr; });
  picture("other_personal");
}

TEST_F(OtherPersonalTest, AFailedOrUnusableRecordLeavesTheEmptyState) {
  // Neither a 500 answer nor a 200 answer whose "data" is a string instead of an object yields a
  // person. Both leave no bar, zero counts, no info rows, and a menu that opens nothing.
  for (const Value& answer : {Value{{"code", 500}, {"msg", "服务器错误"}},
                              Value{{"code", 200}, {"msg", "成功"}, {"data", "20000"}}}) {
    server->setAnswer(kDetail, devserver::Answer::json(answer));
    auto screen = open();
    EXPECT_EQ(screen->footerView(), nullptr) << answer;
    EXPECT_EQ(screen->myTableView()->numberOfSections(), 2);
    EXPECT_EQ(entryRow(screen, 0)->rightLabel->text(), "0");
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(1), 0);
    EXPECT_FALSE(screen->person().has_value());
    openMenu(screen);
    EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
    // Popping back to the root after each case means the next case works on a freshly pushed page.
    navigation->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(OtherPersonalTest, BarAndMenuFollowTheRelationTheReservedIdAndTheOwnPage) {
  // weight is the relation value in the record. "100", as text or as a number, gives the friend
  // bar and menu; "0", "1" and "12" give the add-friend button.
  struct Case {
    const char* userID;
    Value weight;
    std::vector<std::string> bar;
    bool menu;
    std::vector<std::string> menuButtons;
    const char* picture;
  } cases[] = {
      {kOtherID,
       "0",
       {"加为好友", "聊天"},
       true,
       {"取消", "加入黑名单", "举报TA"},
       "other_personal_menu"},
      {kOtherID, "1", {"加为好友", "聊天"}, true, {"取消", "加入黑名单", "举报TA"}, nullptr},
      {kOtherID, "12", {"加为好友", "聊天"}, true, {"取消", "加入黑名单", "举报TA"}, nullptr},
      {kOtherID,
       "100",
       {"聊天"},
       true,
       {"取消", "解除好友", "加入黑名单", "举报TA"},
       "other_personal_friend"},
      // The number 100 is a friend too, in the bar and in the menu.
      {kOtherID, 100, {"聊天"}, true, {"取消", "解除好友", "加入黑名单", "举报TA"}, nullptr},
      {kTVLReservedUserID, "0", {"聊天"}, false, {}, nullptr},
      {kOwnID, "0", {}, false, {}, "other_personal_own"},
  };
  // The reserved id shows only the chat button and no menu, and the own id shows neither a bar nor
  // a menu.
  for (const Case& c : cases) {
    answerRecord({{"weight", c.weight}});
    auto screen = open(c.userID);
    EXPECT_EQ(bar(*screen), c.bar) << c.userID << c.weight;
    EXPECT_EQ(hasMenu(*screen), c.menu) << c.userID;
    const bool own = std::string(c.userID) == kOwnID;
    EXPECT_EQ(screen->footerView() == nullptr, own);
    EXPECT_EQ(screen->myTableView()->contentInset().bottom, own ? 0 : 50) << c.userID;
    // Friend pages are pictured before the menu opens, non-friend pages with it open, and pages
    // without a menu straight away.
    if (c.picture && !c.menu) picture(c.picture);
    if (c.menu) {
      if (c.picture && c.bar.size() == 1) picture(c.picture);
      openMenu(screen);
      EXPECT_EQ(alertButtons(), c.menuButtons) << c.weight;
      if (c.picture && c.bar.size() == 2) picture(c.picture);
      ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
      settle();
    }
    // The entry rows open the lists on every page, the own one included.
    ui::driving::tapRow(screen->myTableView(), {1, 0});
    settle();
    auto joined = top<TVLOtherActivityVC>();
    ASSERT_TRUE(joined) << c.userID;
    EXPECT_EQ(joined->userID(), c.userID);
    navigation->popViewControllerAnimated(false);
    ui::driving::tapRow(screen->myTableView(), {1, 1});
    settle();
    auto liked = top<TVLOtherLikeVC>();
    ASSERT_TRUE(liked);
    EXPECT_EQ(liked->userID(), c.userID);
    navigation->popToRootViewControllerAnimated(false);
    settle();
  }
}

// Adding sends type 1 with the record's weight. Tapping OK on the success alert counts the
// delete-friends notification and triggers a reload.
TEST_F(OtherPersonalTest, FriendOperationsAlertNotifyAndReload) {
  int notified = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLDeleteMyFriendsNotification, nullptr, [&](const base::Notification&) { ++notified; });
  answerRecord({{"weight", "12"}});
  auto screen = open();
  tapBar(*screen, "加为好友");
  finished(screen->addFriendAPIManager());
  EXPECT_EQ(lastForm(kOperate),
            (std::map<std::string, std::string>{
                {"userID", kOwnID}, {"objUserID", kOtherID}, {"type", "1"}, {"weight", "12"}}));
  EXPECT_EQ(alertMessage(), "好友请求已发送");
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  EXPECT_EQ(notified, 1);
  loaded(screen);
  // There are two detail requests: the opening load and the reload after the change.
  EXPECT_EQ(server->requestCount(kDetail), 2u);

  // Un-friending: type 3 without "weight"; the reload brings "加为好友" back.
  answerRecord({{"weight", "100"}});
  screen->personalAPIManager()->refreshData();
  loaded(screen);
  EXPECT_EQ(bar(*screen), (std::vector<std::string>{"聊天"}));
  // The answer switches to weight "0" before un-friending, so the reload that follows shows a
  // non-friend.
  answerRecord({{"weight", "0"}});
  openMenu(screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("解除好友"));
  finished(screen->addFriendAPIManager());
  EXPECT_EQ(lastForm(kOperate), (std::map<std::string, std::string>{
                                    {"userID", kOwnID}, {"objUserID", kOtherID}, {"type", "3"}}));
  EXPECT_EQ(alertMessage(), "好友关系已解除");
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  EXPECT_EQ(notified, 2);
  loaded(screen);
  EXPECT_EQ(bar(*screen), (std::vector<std::string>{"加为好友", "聊天"}));

  // Failures say which operation failed and post nothing.
  server->addOneTimeAnswer(kOperate, devserver::Answer::json({{"code", 500}, {"msg", "失败"}}));
  tapBar(*screen, "加为好友");
  finished(screen->addFriendAPIManager());
  EXPECT_EQ(toastText(), "好友添加请求失败，请重试");
  answerRecord({{"weight", "100"}});
  screen->personalAPIManager()->refreshData();
  loaded(screen);
  server->addOneTimeAnswer(kOperate, devserver::Answer::json({{"code", 500}, {"msg", "失败"}}));
  openMenu(screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("解除好友"));
  finished(screen->addFriendAPIManager());
  EXPECT_EQ(toastText(), "解除好友失败，请重试");
  // Neither failure posts the notification or opens an alert; each one shows only its toast.
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(OtherPersonalTest, ChatGateCountsFreeChatsThenAsksForATamblet) {
  signInToMessaging();
  int contacts = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLAddContactsSuccessNotification, nullptr, [&](const base::Notification&) { ++contacts; });
  // Chats that cost nothing are never counted.
  answerRecord({{"ifConsumeTamblet", "0"}, {"freeChatTimes", 1}});
  auto screen = open();
  // With ifConsumeTamblet "0", all three chats open and each records a contact, even though
  // freeChatTimes is 1.
  for (int i = 0; i < 3; ++i) {
    tapBar(*screen, "聊天");
    auto conversation = top<TVLChatViewController>();
    ASSERT_TRUE(conversation) << i;
    EXPECT_EQ(conversation->conversation().peerId, "20000");
    finished(screen->addContactAPIManager());
    navigation->popViewControllerAnimated(false);
    settle();
  }
  EXPECT_EQ(lastForm(kAddLinkman),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"contactID", "20000"}}));
  EXPECT_EQ(contacts, 3);

  // One free chat a day: the first opens, the second asks.
  answerRecord({{"ifConsumeTamblet", "1"}, {"freeChatTimes", 1}});
  screen->personalAPIManager()->refreshData();
  loaded(screen);
  tapBar(*screen, "聊天");
  ASSERT_TRUE(top<TVLChatViewController>());
  // Its contact is recorded before the paid chat's requests are counted.
  finished(screen->addContactAPIManager());
  navigation->popViewControllerAnimated(false);
  settle();
  tapBar(*screen, "聊天");
  // The second chat on a paid record with one free chat asks before opening. Cancelling sends no
  // deduction request.
  EXPECT_EQ(ui::driving::visibleAlert()->title().value_or(""), "今天的聊天次数已用光");
  EXPECT_EQ(alertMessage(), "是否扣除1个Tamblet来聊天");
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  settle();
  EXPECT_EQ(server->requestCount(kDeduction), 0u);

  // "扣除" records the contact, then pays, and opens the chat once paid.
  const size_t added = server->requestCount(kAddLinkman);
  tapBar(*screen, "聊天");
  ASSERT_TRUE(ui::driving::tapAlertButton("扣除"));
  // Right after "扣除", both the contact and the deduction requests are in flight, so the two
  // managers are awaited one after the other.
  EXPECT_TRUE(screen->addContactAPIManager()->isLoading());
  EXPECT_TRUE(screen->chatDeductionAPIManager()->isLoading());
  finished(screen->chatDeductionAPIManager());
  finished(screen->addContactAPIManager());
  EXPECT_EQ(server->requestCount(kAddLinkman), added + 1);
  EXPECT_EQ(lastForm(kDeduction),
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"type", "1"}}));
  ASSERT_TRUE(top<TVLChatViewController>());
  navigation->popViewControllerAnimated(false);
  settle();

  // A failed payment: the server's message on the window, the page's own toast, no chat.
  server->addOneTimeAnswer(kDeduction,
                           devserver::Answer::json({{"code", 500}, {"msg", "余额不足"}}));
  // The failure answer is one-time, so only this deduction fails.
  tapBar(*screen, "聊天");
  ASSERT_TRUE(ui::driving::tapAlertButton("扣除"));
  finished(screen->chatDeductionAPIManager());
  EXPECT_EQ(toastText(), "扣取Tamblet失败，请重试");
  // The page stays on top, because no conversation opens after a failed payment.
  EXPECT_EQ(navigation->topViewController(), screen);

  // Without a messaging id the button does nothing.
  answerRecord({{"imID", ""}, {"ifConsumeTamblet", "0"}});
  screen->personalAPIManager()->refreshData();
  loaded(screen);
  // The count taken before the tap shows that an empty imID sends no contact request.
  const size_t before = server->requestCount(kAddLinkman);
  tapBar(*screen, "聊天");
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_EQ(server->requestCount(kAddLinkman), before);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(OtherPersonalTest, AccountGateStandsBeforeEveryAction) {
  // Signed out: only "visitorID" goes out, and every action asks to register.
  TVLUserPassport::logout();
  auto screen = open();
  EXPECT_EQ(lastForm(kDetail), (std::map<std::string, std::string>{{"visitorID", kOtherID}}));
  // Reports whether a navigation controller rooted at the register screen was presented. It
  // dismisses whatever was presented, so the next action starts from the page.
  auto registers = [&] {
    auto presented =
        std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    bool shown = presented && std::dynamic_pointer_cast<TVLRegisterStepOneVC>(
                                  presented->viewControllers().front());
    if (presented) presented->dismissViewControllerAnimated(false);
    settle();
    return shown;
  };
  tapBar(*screen, "聊天");
  EXPECT_TRUE(registers());
  tapBar(*screen, "加为好友");
  EXPECT_TRUE(registers());
  openMenu(screen);
  EXPECT_TRUE(registers());
  // The entry rows are gated too: the joined-list row presents registration instead of opening the
  // list.
  ui::driving::tapRow(screen->myTableView(), {1, 0});
  settle();
  EXPECT_TRUE(registers());
  // None of the gated actions sent an operate request.
  EXPECT_EQ(server->requestCount(kOperate), 0u);

  // Not activated: the activation screen.
  signIn(2);
  // With status 2, the activation screen itself is presented, not wrapped in a navigation
  // controller.
  tapBar(*screen, "加为好友");
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(
      navigation->presentedViewController()));
  EXPECT_EQ(server->requestCount(kOperate), 0u);
}

TEST_F(OtherPersonalTest, InviteCountDotAndInfoRowsFollowTheRecord) {
  // The job "未填写", the empty duties, the null company, the numeric university and the other
  // placeholder fields all drop their rows.
  answerRecord({{"isOnInvite", "3"},
                {"joinInvite", 4},
                {"hiddenNum", 1},
                {"userImgs", Value::array()},
                {"job", "未填写"},
                {"duties", ""},
                {"company", nullptr},
                {"university", 985},
                {"salary", "未填写"},
                {"hometown", "未填写"},
                {"interest", ""},
                {"personalNote", "未填写"},
                {"userHeight", "未填写"}});
  auto screen = open();
  // Without photos: entries, then info.
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 2);
  EXPECT_EQ(entryRow(screen, 0)->rightLabel->text(), "4");
  EXPECT_TRUE(dotShown(entryRow(screen, 0)));
  // Only the height row stays, however its value reads.
  EXPECT_EQ(screen->shownInfoRows(),
            (std::vector<std::pair<std::string, std::string>>{{"身高", "未填写cm"}}));
  EXPECT_NE(screen->myTableView()->headerViewForSection(1), nullptr);

  struct Count {
    Value isOnInvite;
    long long shown;
    bool dot;
  } counts[] = {
      {"1", 4, true}, {3, 4, true}, {"0", 3, false}, {"2", 3, false}, {nullptr, 3, false}};
  for (const Count& c : counts) {
    TVLInviteCount count = TVLInviteCountOf(
        {{"isOnInvite", c.isOnInvite}, {"joinInvite", "4"}, {"hiddenNum", 1}}, true);
    EXPECT_EQ(count.count, c.shown) << c.isOnInvite;
    EXPECT_EQ(count.dot, c.dot) << c.isOnInvite;
  }
  // With false as the second argument and a record holding only isOnInvite, the count is 0.
  EXPECT_EQ(TVLInviteCountOf({{"isOnInvite", "1"}}, false).count, 0);
}

// For isOnInvite 1 or 3, the count is joinInvite minus hiddenNum plus one; otherwise it is
// joinInvite minus hiddenNum. Texts and doubles beyond long long read as its ends, and the
// subtraction saturates before the one is added. So kMin - kMax stays at kMin, then ends at kMin +
// 1.
TEST(InviteCountTest, OutOfRangeCountsStopAtTheEndsOfTheRange) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  struct Case {
    Value joinInvite;
    Value hiddenNum;
    const char* isOnInvite;
    long long shown;
  } cases[] = {
      {kMax, -1, "0", kMax},
      {kMax, -1, "1", kMax},
      {"99999999999999999999", 0, "1", kMax},
      {"99999999999999999999", nullptr, "3", kMax},
      {kMin, 1, "0", kMin},
      {kMin, kMax, "1", kMin + 1},
      {1e300, -1e300, "1", kMax},
      {"-99999999999999999999", "99999999999999999999", "0", kMin},
  };
  for (const Case& c : cases) {
    Value record = {{"joinInvite", c.joinInvite}, {"isOnInvite", c.isOnInvite}};
    // A null hiddenNum leaves the field out of the record, which covers the missing case.
    if (!c.hiddenNum.is_null()) record["hiddenNum"] = c.hiddenNum;
    EXPECT_EQ(TVLInviteCountOf(record, true).count, c.shown) << base::dumpJson(record);
  }
}

TEST_F(OtherPersonalTest, InfoRowHeightsFollowTheirLines) {
  // Both a one-line content and an empty one give the 50-point minimum.
  const double one = TVLPersonBasicInfoViewCell::heightForRowWithContent("杭州");
  EXPECT_EQ(one, 50);
  EXPECT_EQ(TVLPersonBasicInfoViewCell::heightForRowWithContent(""), 50);
  const std::string line = "喜欢户外和话剧周末常去爬山找个";
  const double three = TVLPersonBasicInfoViewCell::heightForRowWithContent(line + line + line);
  EXPECT_GT(three, 50);
  auto cell = std::make_shared<TVLPersonBasicInfoViewCell>();
  cell->setContent(line + line + line);
  // The description label is the row height less 20, so heightForRowWithContent and setContent
  // must agree.
  EXPECT_EQ(cell->descriptionLabel->frame().height(), three - 20);
  EXPECT_EQ(cell->descriptionLabel->frame().origin.x, 80);
}

TEST_F(OtherPersonalTest, PhotoStripRowsAndTouchesOpenTheBrowser) {
  // Up to four photos fit one row of tiles, and five to nine take two rows.
  const double side = (375 - 1.5) / 4;
  for (size_t count : {1u, 4u, 5u, 8u, 9u}) {
    EXPECT_DOUBLE_EQ(TVLAvatarCollectionCell::heightForCount(count),
                     count <= 4 ? side : side * 2 + 0.5)
        << count;
  }
  auto screen = open();
  auto strip = std::dynamic_pointer_cast<TVLAvatarCollectionCell>(
      screen->myTableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(strip);
  // Tapping item 3 opens the browser at index 3 with all five photos.
  ui::driving::tapItem(strip->collectionView(), {0, 3});
  settle();
  auto browser = std::dynamic_pointer_cast<TVLPhotoBrowserViewController>(
      navigation->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->showIndex(), 3);
  EXPECT_EQ(browser->pictures().size(), 5u);
  browser->dismissViewControllerAnimated(false);
  settle();
  // The avatar opens the browser with itself alone.
  ui::driving::tapView(screen->avatarImageView());
  settle();
  browser = std::dynamic_pointer_cast<TVLPhotoBrowserViewController>(
      navigation->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->pictures(),
            std::vector<std::string>{base::stringValue(screen->personalInfo(), "userImg")});
}

TEST_F(OtherPersonalTest, MenuReportsAndHintsABlacklistChangeItCouldNotMake) {
  auto screen = open();
  // Without messaging the change fails and says so.
  openMenu(screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("加入黑名单"));
  settle();
  EXPECT_EQ(hintText(), "加入黑名单失败!");
  openMenu(screen);
  // Reporting pushes the report screen for the page's user onto the navigation stack.
  ASSERT_TRUE(ui::driving::tapAlertButton("举报TA"));
  settle();
  auto report = top<TVLReportOtherViewController>();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->userID(), kOtherID);
}

TEST_F(OtherPersonalTest, MenuDoesNothingBeforeTheRecord) {
  auto slow = devserver::Answer::json(record({}));
  slow.held = true;
  server->addOneTimeAnswer(kDetail, slow);
  const size_t asked = server->requestCount(kDetail) + 1;
  auto screen = std::make_shared<TVLOtherPersonalViewController>();
  screen->setUserID(kOtherID);
  push(screen);
  // The menu opens nothing before the held record arrives. The release afterwards lets the page
  // finish loading before teardown.
  openMenu(screen);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kDetail, asked));
  loaded(screen);
}

}  // namespace
