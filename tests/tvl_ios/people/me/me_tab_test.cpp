// The me tab: the gate by sign-in and activation, the record fetched on every appearance, the
// rows and their texts before and after an answer, the session's credit and avatar, the coach
// mark once, a failure and its retry, a change of user, the credit row's buttons, the entries
// and the screens they open, the cells' texts and the table's pulled-down band; rendered tab
// signed out, under the activation prompt, loaded and with the coach mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/notification_center.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/people/people_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/invite_friend/TVLInviteFriendViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/joined/TVLMyParticipateViewController.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"
#include "tvl_ios/people/me/TVLPersonalAvatarCell.h"
#include "tvl_ios/people/me/TVLPersonalCreditViewCell.h"
#include "tvl_ios/people/me/TVLPersonalVC.h"
#include "tvl_ios/people/me/TVLVisitorsList.h"
#include "tvl_ios/people/shared/TVLPersonOneSectionCell.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/shell/TVLSettingViewController.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

namespace peopletest {
namespace {

using base::Value;

// Key of the person-detail request on the devserver; every record the tab fetches is sent,
// answered and counted under it.
constexpr const char* kDetail = "interface=User&api=PersonDetail";

// Adds to the people fixture a personal tab rooted in a navigation on the fixture's window, waits
// counted in person-detail answers, and helpers that sign in, sign out, leave and return, and read
// or tap rows by index path.
class MeTabTest : public PeopleScreenTest {
 protected:
  void SetUp() override {
    PeopleScreenTest::SetUp();
    // Status 3 puts every test past the activation gate unless it changes the status; the gate
    // test shows 3 and 1 fetch the record while 0 and 2 show the activation prompt.
    TVLUserPassport::setUserAccountStatusWithStatus(3);
  }

  // The tab as the root of its navigation on the key window, before its request is answered
  // (the main loop has not run since).
  std::shared_ptr<TVLPersonalVC> showTab() {
    // Nothing runs the main loop here, so rows read right after this call still show the values
    // from before any answer.
    me = std::make_shared<TVLPersonalVC>();
    navigation = std::make_shared<TVLBaseNavigationController>(me);
    window->setRootViewController(navigation);
    return me;
  }
  // Shows the tab and waits for its first record.
  std::shared_ptr<TVLPersonalVC> loadedTab() {
    showTab();
    answered(1);
    return me;
  }
  // Waits until `count` person-detail answers have arrived in all.
  void answered(size_t count) {
    // The count is cumulative over the whole test, not per call: after the first record a second
    // appearance waits for 2, which is why callers pass `before + 1` or a running total.
    ASSERT_TRUE(server->waitForAnswers(kDetail, count));
    // The server having answered is not enough; the manager must stop loading, so the answer has
    // been handled on the main loop before the rows are read.
    ASSERT_TRUE(
        base::RunLoop::main().runUntil([&] { return !me->personalAPIManager()->isLoading(); }));
    tvltest::settle(*clock);
  }
  // Covers the tab with another screen and comes back, so it appears again.
  void leaveAndComeBack() {
    // Both moves are animated and each is settled on the manual clock, so the pop ends and the
    // tab's appearance runs again, starting a new fetch when activated.
    navigation->pushViewController(std::make_shared<TVLBaseViewController>(), true);
    tvltest::settle(*clock);
    navigation->popViewControllerAnimated(true);
    tvltest::settle(*clock);
  }
  void signInAs(const std::string& userID, long long status) {
    // The stored info carries no account status; it is set on its own, then the login notification
    // makes the tab run its gate again for the new user.
    TVLUserPassport::storageUserInfo({{"userID", userID}, {"userName", "新用户"}});
    TVLUserPassport::setUserAccountStatusWithStatus(status);
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLoginStatusChangeNotification);
  }
  void signOut() {
    TVLUserPassport::logout();
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLoginStatusChangeNotification);
  }

  template <class Cell>
  std::shared_ptr<Cell> cell(ui::IndexPath indexPath) {
    me->myTableView()->scrollToRowAtIndexPath(indexPath, ui::TableViewScrollPosition::Middle,
                                              false);
    me->myTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(me->myTableView()->cellForRowAtIndexPath(indexPath));
  }
  std::string entryText(ui::IndexPath indexPath) {
    return std::string(cell<TVLPersonOneSectionCell>(indexPath)->leftLabel->text());
  }
  std::vector<std::string> counts() {
    // The four entries of section 2 in table order, each text with its count in full-width
    // brackets.
    return {entryText({2, 0}), entryText({2, 1}), entryText({2, 2}), entryText({2, 3})};
  }
  // The exception view's type while it shows, else 0.
  unsigned long shownException() {
    // Also checks for a null view, since the tab may not have built one yet.
    const auto& exception = me->exceptionView();
    return exception && exception->superview() && !exception->isHidden()
               ? exception->exceptionViewType()
               : 0;
  }
  // Taps row `indexPath` and answers the screen pushed on top.
  std::shared_ptr<ui::ViewController> open(ui::IndexPath indexPath) {
    ui::driving::tapRow(me->myTableView(), indexPath);
    tvltest::settle(*clock);
    return navigation->topViewController();
  }
  void back() {
    navigation->popToRootViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
  // A record answer for the next request with `fields` over the fixture's.
  void answerWith(const Value& fields) {
    // The base record; `fields` overrides or adds by key, so {{"launchInvite", 9}} answers
    // launchInvite 9 with the same name and credit 40, and a null in `fields` replaces the value
    // with null instead of removing the key. Only the next request gets this answer.
    Value data = {{"userName", "林小夏"}, {"credit", 40}, {"launchInvite", 1}};
    for (const auto& [key, value] : fields.items()) data[key] = value;
    server->addOneTimeAnswer(kDetail, devserver::Answer::json({{"code", 200}, {"data", data}}));
  }

  std::shared_ptr<TVLPersonalVC> me;
};

TEST_F(MeTabTest, TheGateFollowsSignInAndActivation) {
  // Activated (3, then 1): a request with both ids on every appearance, no HUD.
  loadedTab();
  // The request carries exactly two fields, the signed-in user as both the user and the visitor.
  EXPECT_EQ(server->requests(kDetail).back().form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"visitorID", "12"}}));
  EXPECT_EQ(me->chatHUD(), nullptr);
  EXPECT_EQ(shownException(), 0u);
  // The coach mark covers the tab on the first record; the tap takes it away before the navigation
  // bar is checked.
  ui::driving::tapView(me->indicatorView());  // the first visit's coach mark
  EXPECT_FALSE(me->superNavBarView()->rightButton()->isHidden());
  TVLUserPassport::setUserAccountStatusWithStatus(1);
  leaveAndComeBack();
  answered(2);
  EXPECT_EQ(server->requests(kDetail).size(), 2u);

  // Not activated (0 and 2): the activation prompt and no request.
  for (long long status : {0, 2}) {
    TVLUserPassport::setUserAccountStatusWithStatus(status);
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLoginStatusChangeNotification);
    leaveAndComeBack();
    EXPECT_EQ(shownException(), 8u) << status;
    EXPECT_FALSE(me->personalAPIManager()->isLoading());
  }
  EXPECT_EQ(me->exceptionView()->buttonTitle(), "点击激活");
  picture("me_tab_activation");
  // The activation prompt presents its navigation from the tab itself, while the sign-in prompt
  // below presents from the tab's navigation.
  ui::driving::tapView(me->exceptionView()->handleBtn());
  tvltest::settle(*clock);
  auto presented =
      std::dynamic_pointer_cast<ui::NavigationController>(me->presentedViewController());
  ASSERT_NE(presented, nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(
      presented->viewControllers().front()));
  me->dismissViewControllerAnimated(false);
  tvltest::settle(*clock);

  // Signed out: the sign-in prompt without the settings button.
  signOut();
  leaveAndComeBack();
  EXPECT_EQ(shownException(), 7u);
  EXPECT_TRUE(me->superNavBarView()->rightButton()->isHidden());
  EXPECT_EQ(me->exceptionView()->buttonTitle(), "点击登录");
  // Still 2: signed out, appearing again sends no request.
  EXPECT_EQ(server->requests(kDetail).size(), 2u);
  picture("me_tab_signed_out");
  ui::driving::tapView(me->exceptionView()->handleBtn());
  tvltest::settle(*clock);
  presented =
      std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
  ASSERT_NE(presented, nullptr);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<TVLRegisterStepOneVC>(presented->viewControllers().front()));
}

TEST_F(MeTabTest, TheRowsShowZerosBeforeTheRecordAndItsValuesAfter) {
  showTab();
  // Before any answer every entry shows 0, the credit shows "0" and the avatar row shows its
  // placeholder title.
  EXPECT_EQ(counts(), (std::vector<std::string>{"我发起的（0）", "我报名的（0）", "我参与的（0）",
                                                "我喜欢的（0）"}));
  EXPECT_EQ(cell<TVLPersonalCreditViewCell>({1, 0})->creditNumLabel->text(), "0");
  EXPECT_EQ(cell<TVLPersonalAvatarCell>({0, 0})->nameLabel->text(), "我的资料");
  EXPECT_EQ(entryText({3, 0}), "最近来访");
  auto visitorsRow = cell<TVLPersonOneSectionCell>({3, 0});
  EXPECT_EQ(visitorsRow->visitorImg->contentMode(), ui::ContentMode::ScaleToFill);
  EXPECT_TRUE(visitorsRow->visitorImg->clipsToBounds());
  auto invite = cell<TVLPersonOneSectionCell>({3, 1});
  EXPECT_EQ(invite->leftLabel->text(), "邀请朋友");
  EXPECT_FALSE(invite->rightLabel->isHidden());
  EXPECT_EQ(invite->rightLabel->text(), "获得100 Tamblet");
  EXPECT_EQ(invite->rightLabel->textColor(), ui::Color(136 / 255.0, 136 / 255.0, 136 / 255.0));
  EXPECT_TRUE(invite->singLine->isHidden());
  EXPECT_TRUE(cell<TVLPersonOneSectionCell>({2, 2})->rightLabel->isHidden());

  // The fixture's default record gives counts 3, 5, 2 and 7 and credit 128; the credit is also
  // stored in the session and the avatar's full URL in user defaults.
  answered(1);
  EXPECT_EQ(counts(), (std::vector<std::string>{"我发起的（3）", "我报名的（5）", "我参与的（2）",
                                                "我喜欢的（7）"}));
  EXPECT_EQ(cell<TVLPersonalCreditViewCell>({1, 0})->creditNumLabel->text(), "128");
  EXPECT_EQ(TVLUserPassport::getCreditNum(), "128");
  EXPECT_EQ(base::UserDefaults::standard().objectForKey(KTVLAvatar),
            Value(server->webURL() + "/tribe/member_lin.png"));
  auto avatar = cell<TVLPersonalAvatarCell>({0, 0});
  EXPECT_EQ(avatar->nameLabel->text(), "小林");
  EXPECT_EQ(avatar->signatureLabel->text(), "IT · 工程师");
  EXPECT_GT(avatar->signatureHeight(), 0);
  ASSERT_NE(me->indicatorView(), nullptr);  // the first record of the installation
  ui::driving::tapView(me->indicatorView());
  tvltest::settle(*clock);
  EXPECT_EQ(me->indicatorView(), nullptr);
  picture("me_tab_loaded");

  // evaluateCount and visitorNum, as text or number.
  struct Case {
    Value evaluate;
    Value visitors;
    const char* right;  // "" for hidden
    const char* visitorsText;
  };
  // Zero, as text or number, and a missing field both hide the pending-review text and leave the
  // visitors row bare; 3 and 12 show whether sent as numbers or strings.
  const Case cases[] = {
      {"0", "0", "", "最近来访"},
      {Value(), Value(), "", "最近来访"},
      {3, 12, "待评价（3）", "最近来访 +12"},
      {"3", "12", "待评价（3）", "最近来访 +12"},
  };
  for (const Case& c : cases) {
    Value fields = Value::object();
    if (!c.evaluate.is_null()) fields["evaluateCount"] = c.evaluate;
    if (!c.visitors.is_null()) fields["visitorNum"] = c.visitors;
    answerWith(fields);
    // Taken before the tab appears again, so the wait is for exactly one more answer.
    const size_t before = server->answeredCount(kDetail);
    leaveAndComeBack();
    answered(before + 1);
    auto part = cell<TVLPersonOneSectionCell>({2, 2});
    EXPECT_EQ(part->rightLabel->isHidden(), std::string(c.right).empty());
    if (!part->rightLabel->isHidden()) {
      EXPECT_EQ(part->rightLabel->text(), c.right);
    }
    auto visitors = cell<TVLPersonOneSectionCell>({3, 0});
    EXPECT_EQ(visitors->leftLabel->text(), c.visitorsText);
    // Only the cases with counts have the "+12" part whose colour is checked.
    if (std::string(c.right).empty()) continue;
    // "+12" in the application's red.
    const ui::TextAttributes plus = visitors->leftLabel->attributedText().attributesAtIndex(6);
    auto red = plus.find(ui::ForegroundColorAttributeName);
    ASSERT_NE(red, plus.end());
    EXPECT_EQ(std::get<ui::Color>(red->second), ui::Color(251 / 255.0, 94 / 255.0, 94 / 255.0));
    EXPECT_EQ(me->indicatorView(), nullptr);  // once per installation
    // The stored flag is what keeps the coach mark from coming back on later records.
    EXPECT_EQ(base::UserDefaults::standard().stringForKey(kTVLisFirstIntoPersonalVC), "isFirst");
  }
  // Without "userImg" the stored avatar goes; a null one (or a null credit) leaves it.
  base::UserDefaults::standard().setString("old", KTVLAvatar);
  TVLUserPassport::setCreditNum("99");
  // Null fields count as present: the stored avatar "old" and credit "99" both stay.
  answerWith({{"userImg", nullptr}, {"credit", nullptr}});
  leaveAndComeBack();
  answered(server->answeredCount(kDetail));
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(KTVLAvatar), "old");
  EXPECT_EQ(TVLUserPassport::getCreditNum(), "99");
  // The base record has no userImg, so the stored avatar is removed, and its credit 40 replaces
  // "99".
  answerWith(Value::object());
  leaveAndComeBack();
  answered(server->answeredCount(kDetail));
  EXPECT_TRUE(base::UserDefaults::standard().objectForKey(KTVLAvatar).is_null());
  EXPECT_EQ(TVLUserPassport::getCreditNum(), "40");
}

TEST_F(MeTabTest, TheCoachMarkCoversTheTabOnceAndAFailureOffersARetry) {
  // The first answer fails, so the failure page (type 2) shows, the entries stay at zero and no
  // coach mark appears until a record succeeds.
  server->addOneTimeAnswer(kDetail, devserver::Answer::json({{"code", 500}, {"msg", "系统繁忙"}}));
  showTab();
  answered(1);
  EXPECT_EQ(shownException(), 2u);
  EXPECT_EQ(me->indicatorView(), nullptr);
  EXPECT_EQ(entryText({2, 0}), "我发起的（0）");
  ui::driving::tapView(me->exceptionView()->handleBtn());
  answered(2);
  EXPECT_EQ(shownException(), 0u);
  EXPECT_EQ(entryText({2, 0}), "我发起的（3）");
  ASSERT_NE(me->indicatorView(), nullptr);
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  EXPECT_EQ(me->indicatorView()->frame(), ui::Rect(0, 0, screen.width, screen.height));
  auto image = me->indicatorView()->subviews().front();
  // Worked example: on a 375 by 667 screen the scale is 1 and the image is 251.5 wide at x 123.5,
  // y 100, 114.5 high; a 736-high screen also keeps scale 1 rather than 736 / 667.
  const double scale = screen.height == 736 ? 1 : screen.height / 667;
  EXPECT_EQ(image->frame(), ui::Rect(screen.width - screen.width * 251.5 / 375, 100 * scale,
                                     screen.width * 251.5 / 375, 114.5 * scale));
  picture("me_tab_coach_mark");

  // A later failure keeps the record under the failure page.
  server->addOneTimeAnswer(kDetail, devserver::Answer::json({{"code", 500}, {"msg", ""}}));
  leaveAndComeBack();
  answered(3);
  EXPECT_EQ(shownException(), 2u);
  EXPECT_EQ(me->personalInfo().value("userName", ""), "小林");
}

TEST_F(MeTabTest, AfterADamagedAnswerTheRetryAsksAgain) {
  // Two damaged answers: one cut off mid-body, and one whose JSON text stops after a key.
  devserver::Answer dropped = devserver::Answer::json({{"code", 200}, {"data", {{"credit", 40}}}});
  dropped.dropMidBody = true;
  const devserver::Answer damaged[] = {
      dropped, devserver::Answer::text(R"({"code":200,"data":{"userName":)", "application/json")};
  server->addOneTimeAnswer(kDetail, damaged[0]);
  showTab();
  answered(1);
  ASSERT_EQ(shownException(), 2u);
  size_t asked = 1;
  for (const devserver::Answer& answer : damaged) {
    server->addOneTimeAnswer(kDetail, answer);
    ASSERT_TRUE(ui::driving::tapOnScreen(me->exceptionView()->handleBtn()));
    answered(++asked);
    // Each tap of the retry button sends exactly one request, and each damaged answer leaves the
    // failure page.
    EXPECT_EQ(server->requestCount(kDetail), asked);
    EXPECT_EQ(shownException(), 2u);
  }
  // With no one-time answer left, the retry gets the fixture's default record and the page goes.
  ASSERT_TRUE(ui::driving::tapOnScreen(me->exceptionView()->handleBtn()));
  answered(++asked);
  EXPECT_EQ(shownException(), 0u);
  EXPECT_EQ(entryText({2, 0}), "我发起的（3）");
}

TEST_F(MeTabTest, AnotherUsersSignInNeverShowsOrEditsThePreviousRecord) {
  loadedTab();
  EXPECT_EQ(entryText({2, 0}), "我发起的（3）");
  signOut();
  // Signing out empties the held record at once, and the rows fall back to zeros.
  EXPECT_TRUE(me->personalInfo().empty());
  EXPECT_EQ(entryText({2, 0}), "我发起的（0）");
  EXPECT_EQ(cell<TVLPersonalCreditViewCell>({1, 0})->creditNumLabel->text(), "0");

  // Another user, before the record arrives: nothing to edit.
  signInAs("13", 1);
  EXPECT_EQ(shownException(), 0u);
  // Signed in as 13 with no record yet, the avatar row opens nothing.
  EXPECT_EQ(open({0, 0}), me);
  answerWith({{"launchInvite", 9}});
  leaveAndComeBack();
  answered(2);
  EXPECT_EQ(server->requests(kDetail).back().form.at("userID"), "13");
  EXPECT_EQ(entryText({2, 0}), "我发起的（9）");
  auto editor = std::dynamic_pointer_cast<TVLEditViewController>(open({0, 0}));
  ASSERT_NE(editor, nullptr);
  // The editor receives the new user's record, launchInvite 9, not the previous user's.
  EXPECT_EQ(editor->dataSource().value("launchInvite", 0), 9);
  back();

  // An answer asked for one user and arriving after another signed in is dropped.
  // (The answer is handled on a later turn of the main loop, after the sign-in.)
  me->requestData();
  signInAs("14", 1);
  answered(3);
  EXPECT_TRUE(me->personalInfo().empty());
}

TEST_F(MeTabTest, OnlyTheCreditRowsButtonsReact) {
  loadedTab();
  ui::driving::tapView(me->indicatorView());
  // Tapping the credit row outside its buttons opens nothing.
  EXPECT_EQ(open({1, 0}), me);
  ASSERT_TRUE(ui::driving::tapOnScreen(cell<TVLPersonalCreditViewCell>({1, 0})->creditButton));
  tvltest::settle(*clock);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLCreditManagerVC>(navigation->topViewController()));
  back();
  ASSERT_TRUE(ui::driving::tapOnScreen(cell<TVLPersonalCreditViewCell>({1, 0})->getCreditButton));
  tvltest::settle(*clock);
  auto page = std::dynamic_pointer_cast<TVLBaseWebViewController>(navigation->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleString(), "如何获得Tamblet");
  EXPECT_EQ(page->loadUrlString(), server->webURL() + "/credit/earn.html");
  back();

  // A row without blocks: the buttons do nothing but log.
  auto bare =
      std::static_pointer_cast<TVLPersonalCreditViewCell>(TVLPersonalCreditViewCellNib().front());
  bare->creditButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  bare->getCreditButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(navigation->topViewController(), me);
}

TEST_F(MeTabTest, EveryEntryOpensItsScreen) {
  loadedTab();
  ui::driving::tapView(me->indicatorView());
  tvltest::settle(*clock);
  // Each row is checked against the screen it pushes, then the stack goes back to the tab; the
  // settings screen comes from the bar's right button.
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLEditViewController>(open({0, 0})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLPersonalSendInvitationsVC>(open({2, 0})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLPersonalSignUpInvitationsVC>(open({2, 1})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLMyParticipateViewController>(open({2, 2})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLMyCollectionVC>(open({2, 3})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLVisitorsList>(open({3, 0})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLInviteFriendViewController>(open({3, 1})));
  back();
  ui::driving::tapView(me->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLSettingViewController>(navigation->topViewController()));
}

TEST_F(MeTabTest, TheAvatarRowKeepsWhatTheRecordLacks) {
  auto row = std::static_pointer_cast<TVLPersonalAvatarCell>(TVLPersonalAvatarCellNib().front());
  struct Case {
    Value record;
    const char* name;
    const char* line;
  };
  // Missing, empty or non-string fields keep what the row showed: case 3 keeps the name, and case
  // 4 with a numeric job and null duties keeps the line "设计" from case 3; the numeric userImg
  // leaves the default avatar.
  const Case cases[] = {
      {{{"userName", "林小夏"}, {"job", "设计"}, {"duties", "主管"}}, "林小夏", "设计 · 主管"},
      {{{"duties", "主管"}}, "林小夏", "主管"},
      {{{"job", "设计"}, {"userName", ""}}, "林小夏", "设计"},
      {{{"job", 5}, {"duties", nullptr}, {"userImg", 7}}, "林小夏", "设计"},
  };
  for (const Case& c : cases) {
    row->setDataSource(c.record);
    EXPECT_EQ(row->nameLabel->text(), c.name);
    EXPECT_EQ(row->signatureLabel->text(), c.line);
  }
  EXPECT_EQ(row->avatarImageView->image(), ui::Image::imageNamed("personal_defaut_avatar.png"));
  // Clearing the label first means the height measured comes from the long job and duties just
  // set.
  row->signatureLabel->setText("");
  row->setDataSource(
      {{"job", "一个很长很长的行业名称"}, {"duties", "一个很长很长很长很长的职务名称"}});
  EXPECT_GT(row->signatureHeight(), 20);
}

TEST_F(MeTabTest, ThePulledDownBandIsNotTheTables) {
  showTab();
  const double width = ui::Screen::mainScreen().bounds().width();
  // The band scales with screen width; on a 375-point screen it is -200.
  const double band = -200 * width / 375;
  auto table = me->myTableView();
  struct Case {
    double offset;
    double y;
    bool inside;
  };
  // Traced at width 375: at offset -200, y -136 is inside and y -135 is not; pulled one point
  // further to -201, y -10 is inside; at offset 0, y -10 is outside; at offset -50, y 10 is
  // inside.
  const Case cases[] = {
      {0, -10, false},       {band, band + 65, false}, {band, band + 64, true},
      {band - 1, -10, true}, {-50, 10, true},
  };
  for (const Case& c : cases) {
    table->setContentOffset({0, c.offset});
    EXPECT_EQ(table->pointInside({100, c.y}, nullptr), c.inside) << c.offset << " " << c.y;
  }
}

}  // namespace
}  // namespace peopletest
