/*
 * Drives the login screen against a devserver. Each test opens the screen from the registration
 * screen, fills in the phone and password, and taps the login button. It then checks the toasts,
 * alerts and recorded requests that follow, and the session and statistics state left behind. The
 * helpers share the fixture's server, clock and window. openLogin comes first because the others
 * act on the controller it returns. answerLoginWithMessaging must queue its one-time Login answer
 * before the tap that uses it. Most tests also save a picture of the screen at a named state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/net/data_transfer.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepOneVC.h"
#include "tvl_ios/account/login/TVLLoginViewController.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

// Endpoint keys for counting requests and queuing answers; the success test also compares them
// with the endpoint of each recorded request under /interface to check the order.
constexpr const char* kLogin = "interface=UserManager&api=Login";
constexpr const char* kLoginScreenLoginTime = "interface=play&api=LoginTime";
constexpr const char* kLoginScreenCredit = "interface=Credit&api=getCredit";
constexpr const char* kUpload = "interface=User&api=updateCoordinate";

class LoginScreenTest : public AccountScreenTest {
 protected:
  // Reaches login the way a user does, through step one's login link, and returns whatever
  // controller is then on top, so a failed navigation returns null for the caller to assert on.
  std::shared_ptr<TVLLoginViewController> openLogin() {
    presentRegistration();
    ui::driving::tapView(top<TVLRegisterStepOneVC>()->gotoLogin());
    tvltest::settle(*clock);
    return top<TVLLoginViewController>();
  }
  // Sets both texts directly rather than typing them, so the typed-input limits checked at the end
  // of the first test don't apply here.
  void fill(TVLLoginViewController& login, const std::string& phone, const std::string& password) {
    login.phoneNumTextField()->setText(phone);
    login.passwordTextField()->setText(password);
  }
  // The messaging account of the record in the login answer replaced by `im`.
  void answerLoginWithMessaging(const base::Value& im) {
    // Starts from the devserver's Login fixture file; if that file can't be read or parsed, the
    // answer falls back to an empty object and then carries only the given keys under data.
    base::Value answer =
        base::parseJson(
            base::readFile(tvltest::sourceDir() + "/devserver/fixtures/UserManager/Login.json")
                .value_or("{}"))
            .value_or(base::Value::object());
    // Each key of im replaces or adds the same key inside data. For example, {imName: "", imPwd:
    // ""} blanks the messaging account and keeps the rest of the record.
    for (const auto& [key, value] : im.items()) answer["data"][key] = value;
    // One-time, so only the next Login request gets this answer.
    server->addOneTimeAnswer(kLogin, devserver::Answer::json(answer));
  }
  // Searches only the window's direct subviews and returns the first pop-up found, or null when
  // none is shown.
  std::shared_ptr<TVLOpenCreditPopView> shownPopView() {
    for (const auto& view : window->subviews()) {
      if (auto pop = std::dynamic_pointer_cast<TVLOpenCreditPopView>(view)) return pop;
    }
    return nullptr;
  }
};

TEST_F(LoginScreenTest, RefusesWrongPhonesAndEmptyPasswordsWithoutSending) {
  auto login = openLogin();
  ASSERT_NE(login, nullptr);
  struct Case {
    const char* phone;
    const char* password;
    const char* toast;
  } cases[] = {
      {"", "", "请输入手机号码!"},
      {"23812345678", "secret", "请输入正确的手机号码!"},
      {"+8613812345678", "secret", "请输入正确的手机号码!"},
      {"1381234567", "secret", "请输入正确的手机号码!"},
      {"13812345678", "", "请输入密码!"},
  };
  // All cases reuse one screen, and each fill replaces both fields. The HUD staying hidden shows
  // the check stopped the login before any request was sent.
  for (const Case& c : cases) {
    fill(*login, c.phone, c.password);
    ui::driving::tapView(login->loginButton());
    ASSERT_NE(kits::driving::lastShownToast(), nullptr) << c.phone;
    EXPECT_EQ(kits::driving::lastShownToast()->text(), c.toast) << c.phone;
    tvltest::settle(*clock);
    EXPECT_FALSE(login->chatHUD()->isShown()) << c.phone;
  }
  picture("login_wrong_phone");
  // No case reached the server, so nobody can be signed in.
  EXPECT_EQ(server->requestCount(kLogin), 0u);
  EXPECT_FALSE(TVLUserPassport::isLogined());

  // A twelfth digit is refused and closes the keyboard.
  login->phoneNumTextField()->setText("");
  ASSERT_TRUE(login->phoneNumTextField()->becomeFirstResponder());
  ui::driving::typeText(*login->phoneNumTextField(), "138123456789");
  EXPECT_EQ(login->phoneNumTextField()->text(), "13812345678");
  EXPECT_FALSE(login->phoneNumTextField()->isFirstResponder());
}

TEST_F(LoginScreenTest, SuccessRunsTheWholeSequenceInOrderAndClosesTheAccountStack) {
  auto login = openLogin();
  // Inner and trailing spaces show the password is sent exactly as typed, not trimmed.
  const std::string password = "pass word ";
  fill(*login, "13812345678", password);
  picture("login_filled");

  // At the notification: messaging has accepted, the login time and the reward are on their
  // way, and the account stack is closing.
  auto kit = kits::messaging::MessagingAPI::sharedInstance().fetchKit();
  std::vector<std::string> steps;
  // Records three facts when the login status notification fires. The expected values fix the
  // order: messaging already signed in, both follow-up requests in flight, and the account stack's
  // dismissal already begun.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLoginStatusChangeNotification, nullptr, [&](const base::Notification&) {
        steps.push_back(std::string("messaging ") +
                        (kit->core()->loginService()->isCurrentLogined() ? "in" : "out"));
        steps.push_back(
            std::string("requests ") +
            (login->loginTimeManager()->isLoading() && login->getCreditAPIManager()->isLoading()
                 ? "sent"
                 : "missing"));
        steps.push_back(
            std::string("stack ") +
            (accountStack() && !accountStack()->isBeingDismissed() ? "shown" : "closing"));
      });
  ui::driving::tapView(login->loginButton());
  // Waits for the credit request and the position upload; the observer is removed right after so
  // later notifications add no steps.
  answered([&] {
    return server->requestCount(kLoginScreenCredit) == 1 && server->requestCount(kUpload) == 1;
  });
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());

  // The password went as typed; the session holds the record; statistics know the user.
  EXPECT_EQ(server->requests(kLogin).at(0).form.at("password"), password);
  EXPECT_EQ(TVLUserPassport::getUserID(), "10001");
  EXPECT_EQ(kits::UsageStatistics::shared().signedInUser(), "10001");
  EXPECT_EQ(base::stringValue(login->callBackData(), "imName"), "10001");
  // The login, then (sent together, so in any order) the login time, the reward and the
  // position upload.
  std::vector<std::string> order;
  for (const auto& request : server->requests()) {
    if (request.path == "/interface") order.push_back(request.endpoint);
  }
  // Four requests in all: the login first, then three sent together. Sorting those three makes the
  // check independent of their arrival order.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], kLogin);
  // Byte order puts uppercase before lowercase, so interface=Credit and interface=User sort before
  // interface=play, matching the expected list.
  std::sort(order.begin() + 1, order.end());
  EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()),
            (std::vector<std::string>{kLoginScreenCredit, kUpload, kLoginScreenLoginTime}));
  EXPECT_EQ(server->requests(kLoginScreenLoginTime).at(0).form.at("userID"), "10001");
  EXPECT_EQ(server->requests(kLoginScreenCredit).at(0).form.at("type"), "1");
  // All three facts, checked inside the notification, held at the same moment.
  EXPECT_EQ(steps, (std::vector<std::string>{"messaging in", "requests sent", "stack closing"}));

  // The reward answered while the stack was still closing.
  answered([&] { return shownPopView() != nullptr; });
  EXPECT_EQ(shownPopView()->subTitleLable()->text(), "Tamblet + 5");
  // A weak reference shows whether anything still holds the controller once the test drops its own
  // and the dismissal settles.
  std::weak_ptr<TVLLoginViewController> released = login;
  login.reset();
  tvltest::settle(*clock);
  EXPECT_EQ(home->presentedViewController(), nullptr);
  EXPECT_TRUE(released.expired());

  // Nothing wrote the password where it could be read.
  ASSERT_TRUE(base::UserDefaults::standard().synchronize());
  std::string defaults = base::readFile(base::UserDefaults::standard().filePath()).value_or("");
  EXPECT_EQ(defaults.find(password), std::string::npos);
  // demo1001 must appear in neither the defaults nor the log, just like the typed password.
  EXPECT_EQ(defaults.find("demo1001"), std::string::npos);
  std::string log =
      base::readFile(base::Settings::shared().string("home") + "/log/system.log").value_or("");
  EXPECT_EQ(log.find(password), std::string::npos);
  EXPECT_EQ(log.find("demo1001"), std::string::npos);
}

TEST_F(LoginScreenTest, RewardPopUpShowsThePositiveCreditAndLeavesAfterItsTime) {
  auto login = openLogin();
  // Only a user ID is stored; no login request runs in this test.
  TVLUserPassport::storageUserInfo({{"userID", "10001"}});
  server->addOneTimeAnswer(
      kLoginScreenCredit,
      devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
  // A credit of "0" is kept as given but shows no pop-up.
  login->reqCreditAPI();
  answered([&] { return !login->getCreditAPIManager()->isLoading(); });
  EXPECT_EQ(login->getCreditAPIManager()->credit(), "0");
  EXPECT_EQ(shownPopView(), nullptr);

  login->reqCreditAPI();  // the fixture grants 5
  answered([&] { return shownPopView() != nullptr; });
  auto pop = shownPopView();
  EXPECT_EQ(pop->subTitleLable()->text(), "Tamblet + 5");
  EXPECT_EQ(pop->mainTitleLable()->text(), "恭喜你获得今日奖励");
  EXPECT_EQ(pop->bottomTitleLable()->text(), "每日登陆就可以获得奖励哦~");
  // The waits add up: 0.3 + 1.4 = 1.7 s after the answer the pop-up is still shown, and 0.1 s
  // later, at 1.8 s, it is gone.
  tvltest::settle(*clock, 0.3);
  picture("credit_pop_daily");
  tvltest::settle(*clock, 1.4);  // 1.7 s after it appeared
  EXPECT_NE(shownPopView(), nullptr);
  tvltest::settle(*clock, 0.1);
  EXPECT_EQ(shownPopView(), nullptr);

  // An answer without a credit text leaves it empty.
  server->addOneTimeAnswer(
      kLoginScreenCredit,
      devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", 5}}}}));
  login->reqCreditAPI();
  answered([&] { return !login->getCreditAPIManager()->isLoading(); });
  EXPECT_EQ(login->getCreditAPIManager()->credit(), "");
}

TEST_F(LoginScreenTest, PopUpTextsFollowTheKind) {
  struct Case {
    int kind;
    const char* title;
  } cases[] = {{0, "恭喜你获得今日奖励"}, {2, "恭喜你获得完善资料奖励"}, {3, "恭喜你获得分享奖励"}};
  for (const Case& c : cases) {
    // Shown directly, with no login screen. Unlike shownPopView, the loop below keeps the last
    // pop-up it finds rather than the first.
    TVLOpenCreditPopView::showNumberOfCreditValue("8", c.kind);
    std::shared_ptr<TVLOpenCreditPopView> pop;
    for (const auto& view : window->subviews()) {
      if (auto found = std::dynamic_pointer_cast<TVLOpenCreditPopView>(view)) pop = found;
    }
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->mainTitleLable()->text(), c.title);
    // The width scales with the window at 212 of 375 points: 212 on a 375-point window, about
    // 234.0 on a 414-point one.
    EXPECT_DOUBLE_EQ(pop->frame().size.width, window->bounds().size.width * 212 / 375);
    if (c.kind == 2) {
      tvltest::settle(*clock, 0.3);
      picture("credit_pop_profile");
    }
    // Two seconds outlasts the pop-up, which the test above sees gone 1.8 s after it appears, so
    // each case starts with none shown.
    tvltest::settle(*clock, 2);
  }
}

TEST_F(LoginScreenTest, ServerRefusalShowsItsMessageAndStoresNothing) {
  auto login = openLogin();
  fill(*login, "13812345678", "wrong");
  server->addOneTimeAnswer(kLogin,
                           devserver::Answer::json({{"code", 401}, {"msg", "手机号或密码错误"}}));
  ui::driving::tapView(login->loginButton());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  // The server's own message is shown with no title, while the messaging failures in later tests
  // carry one.
  EXPECT_FALSE(ui::driving::visibleAlert()->title().has_value());
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "手机号或密码错误");
  EXPECT_EQ(ui::driving::visibleAlert()->buttonTitles(), std::vector<std::string>{"OK"});
  tvltest::settle(*clock);
  picture("login_server_refused");
  EXPECT_FALSE(login->chatHUD()->isShown());
  EXPECT_FALSE(TVLUserPassport::isLogined());
  // No login-time request means the sequence stopped at the refused login.
  EXPECT_EQ(server->requestCount(kLoginScreenLoginTime), 0u);
}

TEST_F(LoginScreenTest, MessagingRefusalShowsTheFailureAndLeavesNobodySignedIn) {
  struct Case {
    const char* imName;
    const char* imPwd;
  } cases[] = {{"10001", "not-the-password"}, {"", ""}};
  auto login = openLogin();
  // Both cases share one screen; tapping OK at the end of each clears the alert so the next wait
  // sees only its own.
  for (const Case& c : cases) {
    answerLoginWithMessaging({{"imName", c.imName}, {"imPwd", c.imPwd}});
    fill(*login, "13812345678", "secret");
    ui::driving::tapView(login->loginButton());
    answered([&] { return ui::driving::visibleAlert() != nullptr; });
    EXPECT_EQ(ui::driving::visibleAlert()->title(), "登录失败") << c.imName;
    EXPECT_EQ(ui::driving::visibleAlert()->message(), "请确认帐号、密码是否正确");
    tvltest::settle(*clock);
    // *c.imName is false for the empty name, so only the first case is pictured.
    if (*c.imName) picture("login_messaging_refused");
    EXPECT_FALSE(TVLUserPassport::isLogined()) << c.imName;
    EXPECT_EQ(kits::UsageStatistics::shared().signedInUser(), "");
    EXPECT_EQ(top<TVLLoginViewController>(), login);
    EXPECT_EQ(server->requestCount(kLoginScreenLoginTime), 0u);
    ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    tvltest::settle(*clock);
  }
}

// A server without room for the request (503) says so, whichever of the two sign-ins it refuses.
TEST_F(LoginScreenTest, AServerWithoutRoomSaysItIsBusy) {
  // The relay again, on the same address, with a store that can fail to keep a session.
  int port = server->port();
  // Restarted on the same port, so the base URL the app uses stays the same.
  server->stop();
  auto options = serverOptions();
  options.port = port;
  options.messaging.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  // With registration closed, the relay knows only the accounts from the seed file.
  options.messaging.openRegistration = false;
  options.messaging.stateFile = tvltest::home() + "/im-state";
  startServer(options);
  struct Case {
    const char* refusing;
    // Each refuse arms a single failure and returns whether arming worked; the application-server
    // case always returns true.
    std::function<bool()> refuse;
    std::optional<std::string> title;
  } cases[] = {
      {"the application server",
       [&] {
         server->addOneTimeAnswer(kLogin, devserver::Answer::text("", "text/plain", 503));
         return true;
       },
       std::nullopt},
      {"the messaging relay", [&] { return server->messagingRelay().failNextStoreWrites(1); },
       "登录失败"},
  };
  auto login = openLogin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusing);
    ASSERT_TRUE(c.refuse());
    fill(*login, "13812345678", "secret");
    ui::driving::tapView(login->loginButton());
    answered([&] { return ui::driving::visibleAlert() != nullptr; });
    EXPECT_EQ(ui::driving::visibleAlert()->title(), c.title);
    EXPECT_EQ(ui::driving::visibleAlert()->message(), "服务器繁忙,请稍后再试");
    tvltest::settle(*clock);
    // Only the relay case has a title, so only it is pictured.
    if (c.title) picture("login_relay_busy");
    EXPECT_FALSE(login->chatHUD()->isShown());
    EXPECT_FALSE(TVLUserPassport::isLogined());
    ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    tvltest::settle(*clock);
  }
}

// Someone else's wrong guesses hold the messaging account (this device never signed in to it):
// the failure says when to try again, in seconds and then in minutes.
TEST_F(LoginScreenTest, AMessagingAccountHeldForAWhileSaysWhenToTryAgain) {
  // Posts a wrong password straight to the relay's login, outside the app, and returns the reply's
  // code. A reply that doesn't parse gives a null code, which fails the assert on 1.
  auto guess = [&] {
    net::HttpRequest request;
    request.method = "POST";
    request.url = server->baseURL() + "/im/login";
    request.body = base::dumpJson({{"id", "10001"}, {"password", "guess"}});
    request.timeoutSeconds = 10;
    return base::parseJson(net::fetch(request).body).value_or(base::Value())["code"];
  };
  struct Case {
    double waitBefore;  // the lock of the guess before, waited out
    const char* message;
  } cases[] = {{0, "尝试次数过多,请1秒后再试"}, {32, "尝试次数过多,请2分钟后再试"}};
  auto login = openLogin();
  int guesses = 0;
  for (const Case& c : cases) {
    // 1, 2, 4 ... seconds from the fifth wrong guess on.
    for (double lock = 1; guesses < 5 || lock <= c.waitBefore; ++guesses) {
      if (guesses >= 5) {
        clock->advance(lock);
        lock *= 2;
      }
      ASSERT_EQ(guess(), 1) << guesses;
    }
    fill(*login, "13812345678", "secret");
    ui::driving::tapView(login->loginButton());
    answered([&] { return ui::driving::visibleAlert() != nullptr; });
    EXPECT_EQ(ui::driving::visibleAlert()->title(), "登录失败");
    EXPECT_EQ(ui::driving::visibleAlert()->message(), c.message);
    tvltest::settle(*clock);
    // Only the first case is pictured.
    if (c.waitBefore == 0) picture("login_messaging_held");
    EXPECT_FALSE(TVLUserPassport::isLogined());
    EXPECT_FALSE(login->chatHUD()->isShown());
    ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    tvltest::settle(*clock);
  }
}

TEST_F(LoginScreenTest, AKeychainThatCannotWriteSaysStorageIsFullAndSignsNobodyIn) {
  auto login = openLogin();
  // The keychain's directory cannot be made, as on a full disk.
  std::string blocker = base::Settings::shared().string("home") + "/full";
  ASSERT_TRUE(base::writeFileAtomically(blocker, ""));
  // The file store is what reads keychain.dir, so the blocked path takes effect.
  base::Settings::shared().set("keychain.store", "file");
  base::Settings::shared().set("keychain.dir", blocker + "/keychain");
  // Fetched so the test can confirm afterwards that messaging did not stay signed in.
  auto kit = kits::messaging::MessagingAPI::sharedInstance().fetchKit();

  fill(*login, "13812345678", "secret");
  ui::driving::tapView(login->loginButton());
  answered([&] { return ui::driving::visibleAlert() != nullptr; });
  EXPECT_EQ(ui::driving::visibleAlert()->title(), "存储空间不足");
  tvltest::settle(*clock);
  picture("login_storage_full");
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_FALSE(login->chatHUD()->isShown());
  EXPECT_FALSE(kit->core()->loginService()->isCurrentLogined());
  EXPECT_EQ(server->requestCount(kLoginScreenLoginTime), 0u);
  EXPECT_EQ(top<TVLLoginViewController>(), login);
  // Unset so later tests run with the default keychain settings.
  base::Settings::shared().unset("keychain.dir");
  base::Settings::shared().unset("keychain.store");
}

TEST_F(LoginScreenTest, ReturningFromRecoveryKeepsThePhoneAndEmptiesThePassword) {
  auto login = openLogin();
  fill(*login, "13812345678", "old");
  ui::driving::tapView(login->forgetPassword());
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLFindPasswordStepOneVC>(), nullptr);
  // Called directly rather than through a tap on a back button.
  top<TVLFindPasswordStepOneVC>()->backAction();
  tvltest::settle(*clock);
  EXPECT_EQ(top<TVLLoginViewController>(), login);
  EXPECT_EQ(login->phoneNumTextField()->text(), "13812345678");
  EXPECT_EQ(login->passwordTextField()->text(), "");
}

}  // namespace
