// Start-up: the sequence on the kits and its requests, the version check with its alerts, URL
// routing and the life-cycle hooks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/value_readers.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/map/map_manager.h"
#include "platform/kits/map/map_view.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/payment/payment_client.h"
#include "platform/kits/share/share_kit.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace shelltest {
namespace {

using base::Value;

const char* kVersionMethod = "interface=base&api=versionUpdate";
const char* kCityListMethod = "interface=Base&api=CityList";

// Adds helpers for the version check. The answer must be on the server before launch, since
// launching sends the check. The wait ends only when the delegate's version manager has handled
// the answer, so any alert has had its turn to show.
class StartupTest : public ShellTest {
 protected:
  // Wraps data in the success envelope (code 200, empty msg) that the version check reads. Tests
  // that need a failing check replace the whole answer with setAnswer instead.
  void answerVersion(const Value& data) {
    server->setAnswer(kVersionMethod,
                      devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", data}}));
  }
  // Polls the manager's loading flag, not the server's request count: a request reaching the
  // server does not mean its answer has been handled and the alert shown.
  void waitForVersionAnswer() {
    answered([&] { return !delegate->versionUpdateManager()->isLoading(); });
  }
};

// Signs in before launch so messaging has a stored session to log in with. finishLaunchRequests is
// not called, because the launch's own requests are what this test counts.
TEST_F(StartupTest, LaunchStartsTheKitsInOrderAndAsksTheServerOnce) {
  signIn(3);
  launch();
  ui::Application& app = ui::Application::sharedApplication();
  ASSERT_TRUE(delegate->window());
  EXPECT_TRUE(delegate->window()->isKeyWindow());
  EXPECT_EQ(delegate->window()->rootViewController(),
            TVLRootViewController::sharedRootViewController());

  // The city list and the version check go out once each, the version with "platform". They
  // travel on connections of their own, so the server may see them in either order.
  answered([&] {
    return server->requestCount(kVersionMethod) == 1 && server->requestCount(kCityListMethod) == 1;
  });
  // at rather than [] makes a request without the field an error instead of a comparison against
  // an empty value.
  EXPECT_EQ(server->requests(kVersionMethod)[0].form.at("platform"), "ios");

  // Messaging started and, with a stored session, signed in.
  ASSERT_TRUE(TVLChatKit::sharedInstance()->messagingKit());
  // Messaging logs in asynchronously after launch, so its state is polled rather than read once.
  answered([] {
    return TVLChatKit::sharedInstance()->messagingKit()->core()->loginService()->isCurrentLogined();
  });
  EXPECT_TRUE(kits::MapManager::isEngineStarted());
  kits::ShareKit& share = kits::ShareKit::shared();
  // Compared with the setting rather than a literal, so the check follows whatever key the
  // environment configured.
  EXPECT_EQ(share.appKey(), base::Settings::shared().string("share.app_key"));
  EXPECT_TRUE(share.isLogEnabled());
  EXPECT_EQ(share.supportedInterfaceOrientations(), 30u);

  // Only the first recorded event is examined; it must be the start event with these fields.
  Value events = kits::UsageStatistics::recordedEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(base::stringValue(events[0], "event"), "start");
  EXPECT_EQ(base::stringValue(events[0], "appVersion"), "1.0.0");
  EXPECT_TRUE(base::boolValue(events[0], "encrypted"));
  EXPECT_EQ(base::intValue(events[0], "policy"), 1);

  EXPECT_EQ(app.currentUserNotificationSettings().types, 7u);
  EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
  // The log level must equal exactly the two flags combined; any other bit set fails.
  EXPECT_EQ(TVLLog::logLevel(), TVLLog::kError | TVLLog::kFatal);
  EXPECT_TRUE(app.isNetworkActivityIndicatorVisible());
  EXPECT_FALSE(kits::PaymentClient::shared().debugMode());

  // Returning to the foreground asks nothing again.
  app.enterBackground();
  app.enterForeground();
  tvltest::settle(*clock);
  // Still one: returning to the foreground does not resend the version check.
  EXPECT_EQ(server->requestCount(kVersionMethod), 1u);
}

// With messaging's start set to fail, launch shows an error alert that has only an OK button. The
// chat kit keeps no messaging kit, while the rest of start-up still runs.
TEST_F(StartupTest, AFailedMessagingStartAlertsAndStartUpGoesOn) {
  base::Settings::shared().set("messaging.start_code", "7");
  launch();
  std::shared_ptr<ui::AlertBoxView> alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title().value_or(""), "错误");
  EXPECT_EQ(alert->message().value_or(""), "SDK初始化失败,请检查网络后重试");
  EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
  EXPECT_FALSE(TVLChatKit::sharedInstance()->messagingKit());
  EXPECT_TRUE(kits::MapManager::isEngineStarted());
  // A version request reaching the server shows that start-up went on past the failed messaging
  // start.
  answered([&] { return server->requestCount(kVersionMethod) == 1; });
}

// Local version 2.0.1 against the server's answer; versions compare component by component.
struct VersionCase {
  // The server's data as given: it may lack fields, carry the wrong types or not be an object at
  // all.
  Value data;
  TVLVersionOffer offer;
};

// A plain test without a fixture: the offer depends only on the data and the local version string.
// For example, "10.0" against "2.0.1" compares 10 with 2 and offers an update, where comparing
// text would put '1' before '2'. mustDo only raises a newer version to a pressing update; an equal
// or older one gets nothing, whatever mustDo says.
TEST(VersionOfferTest, ComparesVersionsComponentByComponent) {
  const VersionCase cases[] = {
      {{{"version", "2.0.2"}, {"mustDo", false}}, TVLVersionOffer::kUpdate},
      {{{"version", "2.1"}}, TVLVersionOffer::kUpdate},  // 21 < 201 would have missed it
      {{{"version", "2.0.10"}}, TVLVersionOffer::kUpdate},
      {{{"version", "10.0"}}, TVLVersionOffer::kUpdate},
      {{{"version", "2.0.1"}, {"mustDo", true}}, TVLVersionOffer::kNone},
      {{{"version", "2.0"}}, TVLVersionOffer::kNone},
      {{{"version", "1.9.9"}, {"mustDo", true}}, TVLVersionOffer::kNone},
      {{{"version", "2.0.2"}, {"mustDo", true}}, TVLVersionOffer::kPressingUpdate},
      {{{"version", "2.0.2"}, {"mustDo", "1"}}, TVLVersionOffer::kPressingUpdate},
      {{{"version", 3}}, TVLVersionOffer::kNone},
      {{{"mustDo", true}}, TVLVersionOffer::kNone},
      {Value("2.1"), TVLVersionOffer::kNone},
      {Value(), TVLVersionOffer::kNone},
  };
  for (const VersionCase& c : cases) {
    // The dumped data names the failing case.
    EXPECT_EQ(TVLVersionOfferFor(c.data, "2.0.1"), c.offer) << c.data.dump();
  }
}

TEST_F(StartupTest, APressingUpdateOffersTheStorePageAndCanBeDeclined) {
  base::Settings::shared().set("bundle.short_version", "2.0.1");
  answerVersion({{"version", "2.1"}, {"mustDo", true}});
  launch();
  waitForVersionAnswer();
  std::shared_ptr<ui::AlertBoxView> alert =
      ui::driving::visibleAlertWithTag(kTVLPressingUpdateAlertTag);
  ASSERT_TRUE(alert);
  EXPECT_FALSE(alert->title());
  EXPECT_EQ(alert->message().value_or(""), "DAVORI有新版本了哟,前往更新?");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"前往更新", "暂不更新"}));
  // Forgets the URL requests made so far, so the empty check below sees only what the decline
  // caused.
  ui::Application::sharedApplication().clearURLRequests();
  ASSERT_TRUE(ui::driving::tapAlertButton("暂不更新"));
  tvltest::settle(*clock);
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_TRUE(ui::Application::sharedApplication().urlRequests().empty());
}

// The pressing alert's "前往更新" and the plain alert's "去更新" open the store; "知道了" only closes.
TEST_F(StartupTest, EachUpdateAlertOpensTheStoreFromItsUpdateButton) {
  struct Case {
    bool pressing;
    const char* button;
    bool opens;
  };
  for (Case c :
       {Case{true, "前往更新", true}, Case{false, "去更新", true}, Case{false, "知道了", false}}) {
    SCOPED_TRACE(c.button);
    // Each round starts from an empty home, so no state from the previous round's launch carries
    // over.
    freshHome();
    base::Settings::shared().set("bundle.short_version", "2.0.1");
    answerVersion({{"version", "2.0.2"}, {"mustDo", c.pressing}});
    launch();
    waitForVersionAnswer();
    ASSERT_TRUE(ui::driving::visibleAlertWithTag(c.pressing ? kTVLPressingUpdateAlertTag
                                                            : kTVLUpdateAlertTag));
    ASSERT_TRUE(ui::driving::tapAlertButton(c.button));
    tvltest::settle(*clock);
    bool opened = false;
    // Passes if any one recorded request opens the store URL; other requests are ignored.
    for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
      opened |= request.open && request.url == base::Settings::shared().string(kTVLStoreURLSetting);
    }
    EXPECT_EQ(opened, c.opens);
  }
}

TEST_F(StartupTest, NoAlertForTheSameVersionOrAFailedCheck) {
  base::Settings::shared().set("bundle.short_version", "2.0.1");
  answerVersion({{"version", "2.0.1"}, {"mustDo", true}});
  launch();
  waitForVersionAnswer();
  EXPECT_FALSE(ui::driving::visibleAlert());

  server->setAnswer(kVersionMethod, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  delegate->checkVersion();
  waitForVersionAnswer();
  EXPECT_FALSE(ui::driving::visibleAlert());
  // Two requests prove the second check really went out, so the missing alert comes from the
  // failure code, not from a check that never ran.
  EXPECT_EQ(server->requestCount(kVersionMethod), 2u);
}

TEST_F(StartupTest, PaymentReturnsGoToThePaymentClientOthersToTheShareKit) {
  launch();
  ui::Application& app = ui::Application::sharedApplication();
  std::vector<std::string> outcomes;
  std::string wechat = base::Settings::shared().string("share.wechat_app_id");
  // Empty return settings keep both kits waiting until the test delivers their return URLs below.
  base::Settings::shared().set("payment.result", "");
  base::Settings::shared().set("share.response_code", "");
  kits::PaymentClient::shared().createPayment(
      {{"id", "ch_1"}, {"channel", "wx"}}, nullptr, wechat,
      [&](const std::string& result, auto&) { outcomes.push_back("pay " + result); });
  kits::ShareKit::shared().postSNS(
      {"wxsession"}, "hi", nullptr, std::nullopt, std::nullopt, nullptr,
      [&](const kits::ShareResponse& response) {
        outcomes.push_back("share " + std::to_string(response.responseCode));
      });
  tvltest::settle(*clock);
  std::string paymentReturn = kits::testing::paymentReturnURL("success");
  std::string shareReturn = kits::testing::shareReturnURL(200);
  // Both return to the WeChat scheme; each kit claims its own.
  EXPECT_TRUE(app.openIncomingURL(paymentReturn));
  tvltest::settle(*clock);
  // Only the payment callback has run; the share still waits for its own return.
  EXPECT_EQ(outcomes, std::vector<std::string>{"pay success"});
  EXPECT_TRUE(app.openIncomingURL(shareReturn));
  tvltest::settle(*clock);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"pay success", "share 200"}));
  // A URL on the same scheme that neither kit claims is not handled.
  EXPECT_FALSE(app.openIncomingURL(wechat + "://elsewhere?x=1"));
}

TEST_F(StartupTest, TheForegroundClearsTheBadgeAndTheMapFollowsTheLifeCycle) {
  launch();
  ui::Application& app = ui::Application::sharedApplication();
  app.setApplicationIconBadgeNumber(5);
  app.enterBackground();
  EXPECT_TRUE(kits::MapView::isInBackground());
  app.enterForeground();
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
  EXPECT_FALSE(kits::MapView::isInBackground());
}

}  // namespace
}  // namespace shelltest
