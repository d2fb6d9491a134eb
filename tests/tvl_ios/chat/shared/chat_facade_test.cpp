// The messaging facade: the start at launch, the sign-in with its hooks, the requests after a
// launch-time sign-in, forced sign-outs and the settings' sign-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controls/label.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace chattest {
namespace {

using kits::messaging::ConnectionStatus;

constexpr char kLoginTime[] = "interface=play&api=LoginTime";
constexpr char kPersonDetail[] = "interface=User&api=PersonDetail";

// Walks only the key window's direct subviews and returns the first one that is a
// TVLOpenCreditPopView. It returns null when there is no key window or no such view, so a test can
// poll it until the pop-up appears.
std::shared_ptr<TVLOpenCreditPopView> creditPopUp() {
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return nullptr;
  for (const auto& view : window->subviews()) {
    if (auto pop = std::dynamic_pointer_cast<TVLOpenCreditPopView>(view)) return pop;
  }
  return nullptr;
}

// Counts posts of the login-status notification, noting whether the session had ended and
// whether an alert was up at each.
struct StatusPosts {
  // Observes every post of the status notification on the default center. The block captures this,
  // which is why the destructor removes the observer before the object goes away.
  StatusPosts() {
    observer = base::NotificationCenter::defaultCenter().addObserverForName(
        KTVLLoginStatusChangeNotification, nullptr, [this](const base::Notification&) {
          ++count;
          // This is overwritten at each post, so it holds the state at the latest post. It is true
          // only if the passport was already signed out and no alert was showing when the
          // notification arrived.
          signedOutBeforeAlert = !TVLUserPassport::isLogined() && !ui::driving::visibleAlert();
        });
  }
  ~StatusPosts() { base::NotificationCenter::defaultCenter().removeObserver(observer.get()); }
  int count = 0;
  bool signedOutBeforeAlert = false;
  std::shared_ptr<base::NotificationObserver> observer;
};

// Adds nothing to ChatTest, so every test here uses that fixture's launch, sign-in, server, clock
// and waiting helpers unchanged.
class ChatFacadeTest : public ChatTest {};

TEST_F(ChatFacadeTest, LaunchWithoutAUserInstallsTheHooksAndSignsNobodyIn) {
  launch();
  ASSERT_TRUE(TVLChatKit::sharedInstance()->messagingKit());
  auto& api = kits::messaging::MessagingAPI::sharedInstance();
  // These kit settings are applied even though nobody is signed in, so they do not wait for a
  // sign-in.
  EXPECT_EQ(api.environment(), 1);
  EXPECT_FALSE(api.isLogEnabled());
  EXPECT_EQ(kit().profileCacheExpiry(), 3600);
  EXPECT_FALSE(kit().core()->conversationService()->isAutoLocalRoamingEnabled());
  auto login = kit().core()->loginService();
  EXPECT_FALSE(login->isLoginInFlight());
  EXPECT_FALSE(login->isCurrentLogined());
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  // With no stored user, neither the relay login nor the login-time report is requested.
  EXPECT_EQ(server->requestCount("/im/login"), 0u);
  EXPECT_EQ(server->requestCount(kLoginTime), 0u);
  // A normal launch shows the tabs at once; conversations without a stack go to the first tab.
  EXPECT_TRUE(TVLChatKit::sharedInstance()->isPreLogined());
  EXPECT_EQ(TVLChatKit::sharedInstance()->conversationNavigationController(), tab(0));

  // The connection hook is in all the same.
  StatusPosts posts;
  // The forced logout still posts the status notification once. Tapping OK proves an alert with
  // that button is up, and it also clears the alert before teardown.
  kits::messaging::testing::injectConnectionStatus(ConnectionStatus::kForceLogout);
  settle();
  EXPECT_EQ(posts.count, 1);
  EXPECT_TRUE(ui::driving::tapAlertButton("OK"));
}

TEST_F(ChatFacadeTest, ALaunchSignInReportsAndAsksForTheRewardOnlyOnANormalLaunch) {
  struct Case {
    TVLLaunchKind kind;
    bool reward;
  };
  // Each kind starts from a fresh home with a stored account at status 2. The wait below expects
  // 3, the profile's value replacing this 2, so nothing is left over from the previous kind.
  for (const Case& c : {Case{TVLLaunchKindNormal, true}, Case{TVLLaunchKindFirstInstall, false},
                        Case{TVLLaunchKindUpgrade, false}}) {
    SCOPED_TRACE(c.kind);
    freshHome();
    // A credit of "5" is what makes the pop-up's subtitle read "Tamblet + 5" on the normal launch.
    server->setAnswer(kGetCredit, devserver::Answer::json(
                                      {{"code", 200}, {"msg", ""}, {"data", {{"credit", "5"}}}}));
    signIn(2);
    // Cleared so the counts and forms checked below come only from this launch.
    server->clearRequests();
    launch(c.kind);
    // Only real time passes while the answers come: the reward waits for the manual clock.
    auto& loop = base::RunLoop::main();
    // Waits until the login time has been reported once and the profile's status has been stored,
    // both before any manual-clock time passes.
    ASSERT_TRUE(loop.runUntil([&] {
      return server->requestCount(kLoginTime) == 1 &&
             TVLUserPassport::getUserAccountStatus() == 3;  // the profile's, over the 2
    }));
    EXPECT_EQ(server->requests(kLoginTime)[0].form,
              (std::map<std::string, std::string>{{"userID", kOwnID}}));
    EXPECT_EQ(server->requests(kPersonDetail)[0].form,
              (std::map<std::string, std::string>{{"userID", kOwnID}, {"visitorID", kOwnID}}));
    // The reward request has not gone out yet, because it is timed on the manual clock.
    EXPECT_EQ(server->requestCount(kGetCredit), 0u);

    // Advancing 1.8 s on the manual clock makes the delayed reward step due, and runPending runs
    // what fell due.
    clock->advance(1.8);
    loop.runPending();
    if (!c.reward) {
      // For the first-install and upgrade kinds, one more turn gives any follow-up work its
      // chance, which shows that no credit request appears at all.
      loop.runPending();
      EXPECT_EQ(server->requestCount(kGetCredit), 0u);
      continue;
    }
    std::shared_ptr<TVLOpenCreditPopView> pop;
    // Polls until the pop-up is attached to the key window and keeps it for the text check.
    ASSERT_TRUE(loop.runUntil([&] { return (pop = creditPopUp()) != nullptr; }));
    EXPECT_EQ(server->requests(kGetCredit)[0].form,
              (std::map<std::string, std::string>{{"userID", kOwnID}, {"type", "1"}}));
    EXPECT_EQ(pop->subTitleLable()->text(), "Tamblet + 5");
  }
}

TEST_F(ChatFacadeTest, NoRewardPopUpForANullAmount) {
  launchSignedIn();
  for (const base::Value& data :
       {base::Value{{"credit", "0"}}, base::Value{{"credit", ""}}, base::Value::object()}) {
    SCOPED_TRACE(data.dump());
    // A one-time answer gives each case its own data. The manager is loaded directly rather than
    // through a launch.
    server->addOneTimeAnswer(kGetCredit,
                             devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", data}}));
    auto manager = TVLChatKit::sharedInstance()->getCreditAPIManager();
    manager->loadData();
    // Waits until the manager has finished loading, so the missing pop-up is checked after the
    // answer was handled.
    answered([&] { return !manager->isLoading(); });
    EXPECT_EQ(creditPopUp(), nullptr);
  }
}

TEST_F(ChatFacadeTest, StartCodes) {
  // 100: the client goes on without a kit object and says nothing; anything else alerts.
  base::Settings::shared().set("messaging.start_code", "100");
  signIn(1);
  launch();
  EXPECT_FALSE(TVLChatKit::sharedInstance()->messagingKit());
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_TRUE(TVLChatKit::sharedInstance()->chatKitInit());

  // Changing the code after launch makes a fresh chatKitInit call return false, and no kit object
  // is left.
  base::Settings::shared().set("messaging.start_code", "3");
  EXPECT_FALSE(TVLChatKit::sharedInstance()->chatKitInit());
  EXPECT_FALSE(TVLChatKit::sharedInstance()->messagingKit());
}

TEST_F(ChatFacadeTest, ForcedSignOutsEndTheSessionBeforeTheirAlert) {
  struct Case {
    int status;
    const char* title;  // null: nothing happens
    const char* message;
  };
  // The statuses are cast straight to ConnectionStatus, so these numbers must match the kit's enum
  // values. 1001 is the case that changes nothing.
  const Case cases[] = {{1000, "您的账号已在其它设备登录", "已被迫下线"},
                        {1007, "链接失败", "您已被迫下线"},
                        {1001, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    freshHome();
    // A fresh home and a signed-in launch for each status, so no alert or session state carries
    // over from the previous case.
    launchSignedIn();
    StatusPosts posts;
    // Signing the statistics in first lets the test check that the forced sign-out records
    // sign_off as the latest event.
    kits::UsageStatistics::shared().signIn(kOwnID);
    kits::messaging::testing::injectConnectionStatus(static_cast<ConnectionStatus>(c.status));
    settle();
    if (!c.title) {
      EXPECT_TRUE(TVLUserPassport::isLogined());
      EXPECT_EQ(posts.count, 0);
      EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
      continue;
    }
    EXPECT_FALSE(TVLUserPassport::isLogined());
    EXPECT_EQ(posts.count, 1);
    // The session had already ended, and the notification was posted, before the alert was raised.
    EXPECT_TRUE(posts.signedOutBeforeAlert);
    base::Value events = kits::UsageStatistics::recordedEvents();
    EXPECT_EQ(base::stringValue(events.back(), "event"), "sign_off");
    auto alert = ui::driving::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title().value_or(""), c.title);
    EXPECT_EQ(alert->message().value_or(""), c.message);
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    // The facade leaves the kit's own sign-out alone.
    EXPECT_EQ(server->requestCount("/im/logout"), 0u);
    // Dismissing the alert and settling leaves the next case with no alert on screen.
    ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    settle();
  }
}

// Through the facade, the passport is signed out only after the kit's asynchronous sign-out
// completes and the status notification is posted.
TEST_F(ChatFacadeTest, SignOutEndsTheSessionWhenTheKitHasSignedOut) {
  launchSignedIn();
  StatusPosts posts;
  TVLChatKit::sharedInstance()->logout();
  // The kit completes on a later turn; until then the session stands.
  EXPECT_TRUE(TVLUserPassport::isLogined());
  // Pumps until the single status post arrives. The session ends together with it.
  answered([&] { return posts.count == 1; });
  EXPECT_FALSE(TVLUserPassport::isLogined());
  EXPECT_FALSE(kit().core()->loginService()->isCurrentLogined());
}

// With start code 100 there is no kit object, so the sign-out completes at once. The post count
// and the session are checked with no waiting.
TEST_F(ChatFacadeTest, SignOutWithoutAKitStillEndsTheSession) {
  base::Settings::shared().set("messaging.start_code", "100");
  signIn(1);
  launch();
  StatusPosts posts;
  TVLChatKit::sharedInstance()->logout();
  EXPECT_EQ(posts.count, 1);
  EXPECT_FALSE(TVLUserPassport::isLogined());
}

// An empty name or an empty password fails at once with error code 2. Neither the pre-login block
// nor the success block runs, and no login is started.
TEST_F(ChatFacadeTest, SignInFailsWithCodeTwoForAMissingNameOrPassword) {
  launch();
  for (auto [name, password] : {std::pair{"", "pw"}, std::pair{"im12", ""}}) {
    int code = -1;
    bool succeeded = false;
    TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
        name, password, [] { FAIL() << "the pre-login block is never called"; },
        [&] { succeeded = true; }, [&](const kits::Error& error) { code = error.code; });
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(succeeded);
  }
  EXPECT_FALSE(kit().core()->loginService()->isLoginInFlight());
}

TEST_F(ChatFacadeTest, ALoginRefusedWhileSignedInCountsAsSuccess) {
  launchSignedIn();
  // The relay refuses a wrong password, but the kit keeps its earlier session.
  bool succeeded = false;
  TVLChatKit::sharedInstance()->loginWithUserID(
      kOwnIm, "wrong", [&] { succeeded = true; }, [](const kits::Error&) {});
  answered([&] { return succeeded; });

  // Signed out, the same refusal is a failure with the kit's code.
  bool out = false;
  // Signs the kit out directly, so the next wrong-password login has no earlier session to keep.
  kit().core()->loginService()->asyncLogoutWithCompletion([&](const kits::Error&) { out = true; });
  answered([&] { return out; });
  int code = 0;
  TVLChatKit::sharedInstance()->loginWithUserID(
      kOwnIm, "wrong", [] {}, [&](const kits::Error& error) { code = error.code; });
  // The code starts at 0, so this wait ends only when the kit reports a non-zero error code.
  answered([&] { return code != 0; });
  EXPECT_EQ(code, kits::messaging::kLoginErrorWrongPassword);
}

TEST_F(ChatFacadeTest, TheBackgroundSignInReachesTheKitOnTheMainThread) {
  signIn(1);
  base::Settings::shared().set("messaging.start_code", "0");
  launch();
  bool out = false;
  // The kit is signed out first, so the sign-in below has to be made by the background path.
  kit().core()->loginService()->asyncLogoutWithCompletion([&](const kits::Error&) { out = true; });
  answered([&] { return out; });
  // Signs in with the stored account. The wait pumps the main loop until the kit reports itself
  // signed in.
  TVLChatKit::sharedInstance()->loginWithStoredAccountInBackground();
  answered([&] { return kit().core()->loginService()->isCurrentLogined(); });
}

TEST_F(ChatFacadeTest, ALaunchTheRelayDidNotAnswerSignsInOnceItAnswers) {
  signIn(1);
  auto& settings = base::Settings::shared();
  std::string relay = settings.string("messaging.address");
  settings.set("messaging.address", "http://127.0.0.1:1/im");  // nothing listens there
  launch();
  auto login = kit().core()->loginService();
  // Waits until the launch's sign-in has failed and the kit reports disconnected.
  answered([&] { return login->connectionStatus() == ConnectionStatus::kDisconnected; });
  EXPECT_FALSE(login->isCurrentLogined());

  // Tried again, every so often (at most 8 s apart), until the relay answers.
  settings.set("messaging.address", relay);
  // Eight seconds is the longest gap between retries, so at least one retry falls due against the
  // restored relay address.
  clock->advance(8);
  answered([&] { return login->isCurrentLogined(); });
  // Signed in as at a launch: the login time is reported.
  answered([&] { return server->requestCount(kLoginTime) == 1; });
}

TEST_F(ChatFacadeTest, ALaunchSignInIsNotMadeAgainForAnAccountSignedOutMeanwhile) {
  signIn(1);
  auto& settings = base::Settings::shared();
  std::string relay = settings.string("messaging.address");
  settings.set("messaging.address", "http://127.0.0.1:1/im");
  launch();
  auto login = kit().core()->loginService();
  // The launch sign-in has failed first, so a retry is pending when the passport is signed out
  // below.
  answered([&] { return login->connectionStatus() == ConnectionStatus::kDisconnected; });
  TVLUserPassport::logout();
  settings.set("messaging.address", relay);
  // Cleared so that anything the due retry sent would show up as new requests.
  server->clearRequests();
  clock->advance(8);
  // One turn lets the due retry run. If it had tried again, a login would now be in flight.
  base::RunLoop::main().runPending();
  EXPECT_FALSE(login->isLoginInFlight());
  EXPECT_FALSE(login->isCurrentLogined());
}

}  // namespace
}  // namespace chattest
