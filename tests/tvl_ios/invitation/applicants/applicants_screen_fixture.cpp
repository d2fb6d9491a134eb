/*
 * Sets up and tears down what the applicant and evaluation screen tests share. SetUp relaunches
 * app state, starts the devserver with a seeded messaging relay that refuses open registration,
 * and stores the launcher as the current user. It then signs in through the chat facade and waits
 * for that callback, and only after that installs the manual clock and shows the home screen.
 * TearDown dismisses leftover alerts, drops the window, relaunches, drains the main run loop and
 * stops the server last.
 */
#include "tests/tvl_ios/invitation/applicants/applicants_screen_fixture.h"

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/ui/alerts.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace applicantstest {

void ScreenTest::SetUp() {
  base::driving::simulateRelaunch();
  auto options = serverOptions();
  options.messaging.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  options.messaging.openRegistration = false;
  startServer(options);
  // With open registration off, each applicant ID the tests use is added as a relay account by
  // hand.
  for (const char* id : {"20004", "20005", "20006", "20007", "20008"}) {
    ASSERT_EQ(server->messagingRelay().addAccount(id, "pw", std::string("applicant ") + id).code,
              0);
  }
  base::Settings::shared().set("messaging.app_key", "23456789");
  TVLUserPassport::storageUserInfo({{"userID", kLauncherID}, {"userName", kLauncherName}});
  TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
  ASSERT_TRUE(TVLChatKit::sharedInstance()->messagingKit());
  bool signedIn = false;
  TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
      kLauncherID, "demo1001", nullptr, [&] { signedIn = true; }, [](const kits::Error&) {});
  // The failure callback sets nothing, so a failed sign-in shows up as this wait failing.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return signedIn; }));

  clock = base::testing::installManualClock();
  showHome();
}

void ScreenTest::TearDown() {
  for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) {
    ui::driving::tapAlertButton(ui::driving::visibleAlert()->buttonTitles().at(0));
  }
  window.reset();
  base::driving::simulateRelaunch();
  base::RunLoop::main().runPending();
  server->stop();
}

}  // namespace applicantstest
