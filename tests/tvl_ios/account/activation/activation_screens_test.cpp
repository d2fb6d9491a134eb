// Activation against the devserver: by invitation code, by the address book from a vCard file
// (with a contact whose name tries to add entries to the upload), the permission refusal, and
// the three outcome screens with the entry into the application; rendered screens.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"
#include "tvl_ios/account/activation/TVLInputAddressBookSuccessViewController.h"
#include "tvl_ios/account/activation/TVLOpenWeChatViewController.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

// These are the request keys the devserver counts and records requests by, one for each endpoint
// the activation screens reach.
constexpr const char* kCode = "interface=UserManager&api=checkCode";
constexpr const char* kBook = "interface=UserManager&api=phoneBook";
// The login-time and credit requests follow entry into the application, and the entry tests wait
// on the credit one.
constexpr const char* kLoginTime = "interface=play&api=LoginTime";
constexpr const char* kCredit = "interface=Credit&api=getCredit";

// Three contacts: a plain one, one whose name carries percent-escapes that would close its
// entry and open another, one with "%41"; and one without a mobile number.
constexpr const char* kCards =
    "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:13800138000\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:Eve%27%29%2C%2810001%2C13800000000%2C%27x\n"
    "TEL;TYPE=CELL:+86 139-1234-5678\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:B%41rt\nTEL;TYPE=CELL:15012345678\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:座机\nTEL;TYPE=HOME:010-12345678\nEND:VCARD\n";

// Each test starts with a registered but unactivated user, a four-card address book in the fresh
// home, and a permission prompt that answers allow.
class ActivationScreensTest : public AccountScreenTest {
 protected:
  void SetUp() override {
    // The base setup must run first: it starts the server and messaging, installs the manual clock
    // the helpers below settle on, and shows the home screen.
    AccountScreenTest::SetUp();
    // Registered, not activated: the record a registration stores.
    TVLUserPassport::storageUserInfo({{"userID", "10003"},
                                      {"phone", "13900001111"},
                                      {"userName", "王思远"},
                                      {"imName", "10003"},
                                      {"imPwd", "demo1003"},
                                      {"accountStatus", 0}});
    writeBook(kCards);
    // This is the answer a permission prompt gives; the refusal test switches it to deny.
    base::Settings::shared().set("address_book.prompt_answer", "allow");
  }
  void writeBook(const std::string& cards) {
    // The book is written into the current test's fresh home, and the setting names only the file
    // within it.
    std::ofstream(tvltest::home() + "/contacts.vcf") << cards;
    base::Settings::shared().set("address_book.file", "contacts.vcf");
  }
  // What an account gate does for status 0.
  std::shared_ptr<TVLRegisterActiveViewController> presentActivation() {
    // The screen is presented inside its own navigation controller, so top<> finds it as the
    // account stack's top screen.
    auto active = std::make_shared<TVLRegisterActiveViewController>();
    home->presentViewController(std::make_shared<TVLBaseNavigationController>(active), true);
    // Settling one second lets the animated presentation finish before a test reads the screen.
    tvltest::settle(*clock);
    return active;
  }
  void typeCode(TVLRegisterActiveViewController& active, const std::string& code) {
    // enterCode raises the input bar with its keyboard; settling lets that finish before typing
    // into the bar's inner text view.
    active.enterCode();
    tvltest::settle(*clock);
    ui::driving::typeText(*active.inputToolbarView()->textView()->internalTextView(), code);
  }
  std::string shownAlertTitle() {
    auto alert = ui::driving::visibleAlert();
    return alert ? alert->title().value_or("") : "<none>";
  }
  base::Value bookAnswer(const base::Value& data) {
    // Wraps `data` in the success envelope the book endpoint answers with: code 200, a message and
    // the data.
    return {{"code", 200}, {"msg", "导入成功"}, {"data", data}};
  }
};

TEST_F(ActivationScreensTest, ACodeIsSentAsTypedAndItsRecordBecomesTheSession) {
  auto active = presentActivation();
  EXPECT_NE(active->closeButton(), nullptr) << "presented by a gate it can be closed";
  picture("activation_presented");
  auto input = active->inputToolbarView()->textView()->internalTextView();

  // Nothing typed: the toast, nothing sent, the bar keeps the keyboard.
  active->enterCode();
  tvltest::settle(*clock);
  // Tapping send with an empty bar shows the empty-code toast, and no checkCode request is
  // recorded.
  ui::driving::tapView(active->inputToolbarView()->sendButton());
  ASSERT_NE(kits::driving::lastShownToast(), nullptr);
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "邀请码不能为空");
  EXPECT_EQ(server->requestCount(kCode), 0u);

  // The return key closes the keyboard and never enters a line break into the code.
  ui::driving::typeText(*input, " DV 2016");
  // Return only dismisses the keyboard: the text keeps its leading and inner spaces and gains no
  // newline.
  ui::driving::pressReturn(*input);
  EXPECT_EQ(active->inputToolbarView()->textView()->text(), " DV 2016");
  EXPECT_FALSE(input->isFirstResponder());
  tvltest::settle(*clock);
  // The bar is raised again so its send button can be reached.
  active->enterCode();
  tvltest::settle(*clock);
  picture("activation_code_typed");
  ui::driving::tapView(active->inputToolbarView()->sendButton());
  // The bar is emptied as soon as the code is sent, before any answer has arrived.
  EXPECT_EQ(active->inputToolbarView()->textView()->text(), "");
  // The wait ends when the success screen tops the account stack; the settle that follows lets its
  // push finish.
  answered([&] { return top<TVLCodeRegisSuccViewController>() != nullptr; });
  tvltest::settle(*clock);

  auto sent = server->requests(kCode).at(0).form;
  // The code reaches the server exactly as typed, leading space included, together with the stored
  // user id.
  EXPECT_EQ(sent.at("InvitationCode"), " DV 2016");
  EXPECT_EQ(sent.at("userID"), "10003");
  // The default answer's record became the session: the status moved from 0 to 1, and the user id
  // is unchanged.
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 1);
  EXPECT_EQ(TVLUserPassport::getUserID(), "10003");
  auto success = top<TVLCodeRegisSuccViewController>();
  // The success screen was pushed, not presented, so its left button is either absent or hidden.
  EXPECT_FALSE(success->isPresent());
  auto left = success->superNavBarView()->leftButton();
  EXPECT_TRUE(!left || left->isHidden()) << "no way back";
  EXPECT_EQ(success->superNavBarView()->titleLabel()->text(), "拓展你的好友圈");
  picture("activation_code_success");
}

TEST_F(ActivationScreensTest, RefusedCodesAndRecordlessSuccessesKeepTheSession) {
  auto active = presentActivation();
  // This is a one-time answer: only the next checkCode request gets code 400, and later requests
  // get the fixture answer.
  server->addOneTimeAnswer(kCode, devserver::Answer::json({{"code", 400}, {"msg", "邀请码无效"}}));
  typeCode(*active, "WRONG");
  ui::driving::tapView(active->inputToolbarView()->sendButton());
  // A refusal changes no screen, so the wait ends when the manager has finished loading rather
  // than on a screen change.
  answered([&] { return !active->activeForCodeManager()->isLoading(); });
  ASSERT_NE(kits::driving::lastShownToast(), nullptr);
  // The toast carries the server's msg.
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "邀请码无效");
  tvltest::settle(*clock);
  // After the refusal the activation screen stays on top, its HUD is gone, and the status stays 0.
  EXPECT_EQ(top<TVLRegisterActiveViewController>(), active);
  EXPECT_FALSE(active->chatHUD()->isShown());
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 0);

  // A success without a record does not sign the user out.
  server->addOneTimeAnswer(kCode, devserver::Answer::json({{"code", 200}, {"msg", "ok"}}));
  // typeCode raises the bar again before typing, because sending dismissed it.
  typeCode(*active, "GOOD");
  ui::driving::tapView(active->inputToolbarView()->sendButton());
  // A 200 without data still moves to the success screen; the stored user id and messaging
  // password survive, as checked below.
  answered([&] { return top<TVLCodeRegisSuccViewController>() != nullptr; });
  EXPECT_EQ(TVLUserPassport::getUserID(), "10003");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "demo1003");
}

TEST_F(ActivationScreensTest, TheAddressBookUploadKeepsEveryEntryWhole) {
  auto active = presentActivation();
  // The data carries an inviter list whose middle item is a number rather than an image name,
  // status 3, and a WeChat id.
  server->addOneTimeAnswer(
      kBook, devserver::Answer::json(bookAnswer({{"inviterList", {"a.png", 7, "c.png"}},
                                                 {"accountStatus", 3},
                                                 {"wxCode", "davoriapp"},
                                                 {"userID", "10003"},
                                                 {"imName", "10003"},
                                                 {"imPwd", "demo1003"}})));
  // The book button reads the vCard file and uploads it; the one-time answer above decides which
  // screen comes next.
  ui::driving::tapView(active->bookButton());
  answered([&] { return top<TVLInputAddressBookSuccessViewController>() != nullptr; });
  tvltest::settle(*clock);

  // The hostile name stays inside its own entry; "%41" is sent as "A".
  EXPECT_EQ(server->requests(kBook).at(0).form.at("phoneList"),
            "(10003,13800138000,'张三'),(10003,13912345678,'Eve1000113800000000x'),"
            "(10003,15012345678,'BArt')");
  // The accountStatus 3 from the answer is stored in the session.
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);
  auto success = top<TVLInputAddressBookSuccessViewController>();
  // friednsDict holds the answer's data as received.
  EXPECT_EQ(base::member(success->friednsDict(), "wxCode"), "davoriapp");
  // Three inviters give three avatars in a block 153 by 43, the same size the counting test
  // expects for three.
  ASSERT_EQ(success->avatars().size(), 3u);
  EXPECT_EQ(success->avatarBlock()->frame().size, (ui::Size{153, 43}));
  // The numeric middle entry shows the default avatar image.
  EXPECT_EQ(success->avatars()[1]->image(),
            ui::Image::imageNamed("invitationList_default_avatar.png"));
  picture("activation_book_success");
}

TEST_F(ActivationScreensTest, NobodyFoundAFailureOrAnEmptyBookOfferTheOfficialAccount) {
  // In each case, a missing answer is replaced by a code-500 answer; the last case has no mobile
  // number, so nothing is uploaded.
  struct Case {
    const char* what;
    const char* cards;
    std::optional<base::Value> answer;  // none: the request fails
    bool sent;
    const char* account;
    long long status;
  } cases[] = {
      {"nobody found", kCards,
       bookAnswer(
           {{"inviterList", base::Value::array()}, {"accountStatus", "2"}, {"wxCode", "dv_wx"}}),
       true, "dv_wx", 2},
      {"failed", kCards, std::nullopt, true, "davoriapp", 0},
      {"no mobile numbers", "BEGIN:VCARD\nFN:座机\nTEL:010-12345678\nEND:VCARD\n", std::nullopt,
       false, "davoriapp", 0},
  };
  // Each case resets the status to 0, rewrites the book, forgets recorded requests and queues its
  // answer. It then dismisses and clears queued answers, so an unused answer does not leak into
  // the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVLUserPassport::setUserAccountStatusWithStatus(0);
    writeBook(c.cards);
    server->clearRequests();
    // For the book without mobile numbers the queued 500 is never consumed, which is why
    // clearAnswers ends each pass.
    server->addOneTimeAnswer(kBook, c.answer ? devserver::Answer::json(*c.answer)
                                             : devserver::Answer::json({{"code", 500}}));
    auto active = presentActivation();
    ui::driving::tapView(active->bookButton());
    // All three cases land on the official-account screen, so one wait condition serves them all.
    answered([&] { return top<TVLOpenWeChatViewController>() != nullptr; });
    tvltest::settle(*clock);
    EXPECT_EQ(server->requestCount(kBook), c.sent ? 1u : 0u);
    auto failed = top<TVLOpenWeChatViewController>();
    // Without a wxCode in the answer, the screen falls back to davoriapp; with one, a status given
    // as the string "2" is stored as 2.
    EXPECT_EQ(failed->wcMemID(), c.account);
    EXPECT_EQ(failed->accountLabel()->text(), std::string("微信号：") + c.account);
    EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), c.status);
    home->dismissViewControllerAnimated(false);
    tvltest::settle(*clock);
    server->clearAnswers();
  }
}

TEST_F(ActivationScreensTest, ARefusedPermissionGetsItsAlertAndSendsNothing) {
  // The not-determined status makes the tap ask for permission, and the prompt answer deny refuses
  // it.
  kits::testing::setAddressBookAuthorizationStatus(
      kits::AddressBookAuthorizationStatus::kNotDetermined);
  base::Settings::shared().set("address_book.prompt_answer", "deny");
  auto active = presentActivation();
  ui::driving::tapView(active->bookButton());
  // The alert comes through the main loop, so the test waits in real time until it is visible.
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(shownAlertTitle(), "您没有访问通讯录的权限");
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "请到设置里打开本应用的权限设置");
  // Nothing was read from the book, nothing was uploaded, and the activation screen stays on top.
  EXPECT_TRUE(active->addressBookArray().empty());
  EXPECT_EQ(server->requestCount(kBook), 0u);
  EXPECT_EQ(top<TVLRegisterActiveViewController>(), active);
  tvltest::settle(*clock);
  picture("activation_book_refused");
  // Dismissing the alert clears the way, so the next step's alert is the only one visible.
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));

  // The outcome screen of a code asks the same way.
  auto success = std::make_shared<TVLCodeRegisSuccViewController>();
  // The success screen is pushed on the same stack while permission is still refused, so its
  // circle button must end at the same alert.
  active->navigationController()->pushViewController(success, false);
  tvltest::settle(*clock);
  ui::driving::tapView(success->circleButton());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(shownAlertTitle(), "您没有访问通讯录的权限");
  EXPECT_EQ(server->requestCount(kBook), 0u);
  EXPECT_EQ(top<TVLCodeRegisSuccViewController>(), success);
}

TEST_F(ActivationScreensTest, BuildingTheCircleUploadsTheBookAndEntersTheApplication) {
  // Status 1 is the state a successful code leaves behind.
  TVLUserPassport::setUserAccountStatusWithStatus(1);
  auto active = presentActivation();
  auto success = std::make_shared<TVLCodeRegisSuccViewController>();
  active->navigationController()->pushViewController(success, false);
  tvltest::settle(*clock);
  // An accountStatus given as the string "3" is still stored as 3.
  server->addOneTimeAnswer(kBook, devserver::Answer::json(bookAnswer({{"accountStatus", "3"}})));
  int posted = 0;
  // The observer counts login-status-change notifications during entry into the application.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLoginStatusChangeNotification, nullptr, [&](const base::Notification&) { ++posted; });
  ui::driving::tapView(success->circleButton());
  // Entry is over once the credit request has been made and exactly one notification was posted,
  // so the wait checks both.
  answered([&] { return server->requestCount(kCredit) == 1 && posted == 1; });
  // The observer is removed before settling, so later posts are not counted and the lambda's
  // reference to `posted` is not used after this scope.
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
  tvltest::settle(*clock);
  EXPECT_EQ(server->requests(kBook).at(0).form.at("userID"), "10003");
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);
  EXPECT_EQ(server->requests(kLoginTime).at(0).form.at("userID"), "10003");
  EXPECT_EQ(server->requests(kCredit).at(0).form.at("type"), "1");
  EXPECT_EQ(home->presentedViewController(), nullptr) << "the account stack is closed";
}

// Each case starts from a fresh launch: both sign in to messaging.
class ActivationEntryTest : public ActivationScreensTest,
                            public ::testing::WithParamInterface<bool> {};

// The parameter true gives the four-card book and an upload answered with 500; false gives an
// empty book and no upload at all. Entry happens in both cases.
TEST_P(ActivationEntryTest, AnEmptyBookOrAFailedUploadStillEnters) {
  const bool uploadFails = GetParam();
  writeBook(uploadFails ? kCards : "");
  TVLUserPassport::setUserAccountStatusWithStatus(1);
  if (uploadFails) server->addOneTimeAnswer(kBook, devserver::Answer::json({{"code", 500}}));
  auto success = std::make_shared<TVLCodeRegisSuccViewController>();
  home->presentViewController(std::make_shared<TVLBaseNavigationController>(success), false);
  tvltest::settle(*clock);
  ui::driving::tapView(success->circleButton());
  answered([&] { return server->requestCount(kCredit) == 1; });
  tvltest::settle(*clock);
  EXPECT_EQ(home->presentedViewController(), nullptr);
  EXPECT_EQ(server->requestCount(kBook), uploadFails ? 1u : 0u);
  // The status stays 1 either way: the empty book sends nothing, and the failed upload stores
  // nothing.
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 1) << "a failure keeps the status";
}

// The test runs once with false and once with true.
INSTANTIATE_TEST_SUITE_P(EmptyBookOrFailedUpload, ActivationEntryTest, ::testing::Bool());

TEST_F(ActivationScreensTest, AMessagingRefusalLeavesTheScreenToTryAgain) {
  writeBook("");
  // The session is replaced with a wrong messaging password and an empty book, so the circle
  // button skips the upload and goes straight to signing in to messaging.
  TVLUserPassport::storageUserInfo(
      {{"userID", "10003"}, {"imName", "10003"}, {"imPwd", "wrong"}, {"accountStatus", 1}});
  auto success = std::make_shared<TVLCodeRegisSuccViewController>();
  home->presentViewController(std::make_shared<TVLBaseNavigationController>(success), false);
  tvltest::settle(*clock);
  ui::driving::tapView(success->circleButton());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(shownAlertTitle(), "登录失败");
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "请确认帐号、密码是否正确");
  // After OK, the success screen stays on top with its HUD hidden, the session stays kept, and no
  // credit request follows.
  ui::driving::tapAlertButton("OK");
  tvltest::settle(*clock);
  EXPECT_EQ(top<TVLCodeRegisSuccViewController>(), success);
  EXPECT_FALSE(success->chatHUD()->isShown());
  EXPECT_EQ(TVLUserPassport::getUserID(), "10003") << "the activated session stays";
  EXPECT_EQ(server->requestCount(kCredit), 0u);
}

TEST_F(ActivationScreensTest, TheInvitersAreShownFiveToARowUpToTen) {
  struct Case {
    int count;
    ui::Size block;
    std::size_t shown;
  } cases[] = {{3, {153, 43}, 3}, {5, {263, 98}, 5}, {12, {263, 98}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    base::Value list = base::Value::array();
    // Null entries suffice, since this test checks only the avatars' count, block size and
    // positions.
    for (int i = 0; i < c.count; ++i) list.push_back(nullptr);
    auto success = std::make_shared<TVLInputAddressBookSuccessViewController>();
    success->setFriednsDict({{"inviterList", list}});
    home->presentViewController(std::make_shared<TVLBaseNavigationController>(success), false);
    tvltest::settle(*clock);
    EXPECT_EQ(success->avatarBlock()->frame().size, c.block);
    ASSERT_EQ(success->avatars().size(), c.shown);
    // Avatars sit five to a row, 55 apart. For 10 shown, the last one is at ((10-1)%5)*55 = 220
    // across and ((10-1)/5)*55 = 55 down.
    EXPECT_EQ(success->avatars().back()->frame().origin,
              (ui::Point{static_cast<double>((c.shown - 1) % 5) * 55,
                         static_cast<double>((c.shown - 1) / 5) * 55}));
    if (c.count == 12) picture("activation_book_success_twelve");
    // The screen is dismissed without animation and settled, so each case presents on a bare home
    // screen.
    home->dismissViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

TEST_F(ActivationScreensTest, TheFailedScreenCopiesTheAccountAndLeavesTheAccountScreens) {
  auto active = presentActivation();
  // The screen is pushed with no account id set, so it must show the default one.
  auto failed = std::make_shared<TVLOpenWeChatViewController>();
  active->navigationController()->pushViewController(failed, false);
  tvltest::settle(*clock);
  EXPECT_EQ(failed->accountLabel()->text(), "微信号：davoriapp") << "an empty id shows the default";
  picture("activation_failed");
  int posted = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLoginStatusChangeNotification, nullptr, [&](const base::Notification&) { ++posted; });
  // The tap copies the account and posts the notification; the observer is removed before
  // settling, so only what the tap itself posted is counted.
  ui::driving::tapView(failed->openButton());
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
  tvltest::settle(*clock);
  EXPECT_EQ(ui::Pasteboard::generalPasteboard()->string(), "davoriapp");
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(ActivationScreensTest, PresentedAfterTheWelcomeVideoTheCircleScreenCanBeClosed) {
  auto success = std::make_shared<TVLCodeRegisSuccViewController>();
  // isPresent selects the presented layout: a different title and a visible left button.
  success->setIsPresent(true);
  home->presentViewController(success, true);
  tvltest::settle(*clock);
  EXPECT_EQ(success->superNavBarView()->titleLabel()->text(), "进入DAVORI2.0");
  ASSERT_NE(success->superNavBarView()->leftButton(), nullptr);
  ASSERT_FALSE(success->superNavBarView()->leftButton()->isHidden());
  picture("activation_code_success_presented");
  // The left button dismisses the presented screen itself, leaving the home screen with nothing
  // presented.
  ui::driving::tapView(success->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

}  // namespace
