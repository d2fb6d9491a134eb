// Shared by the application shell's tests: the server stand-in with the fixtures and web pages,
// the manual clock, the launch kind chosen before launch, and launching the application
// headlessly through its delegate.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/clock.h"
#include "platform/base/keychain.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "tests/support/picture.h"
#include "tests/support/served_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/AppDelegate.h"

namespace shelltest {

class ShellTest : public tvltest::ServedTest {
 protected:
  void SetUp() override {
    startServer(serverOptions(/*web=*/true));
    configure();
    clock = base::testing::installManualClock();
  }
  void configure() {
    server->applyToSettings();
    // No permission prompt over the screens.
    base::Settings::shared().set("location.authorization", "when_in_use");
    // Nor the invitations tab's first-visit tip (its own tests show it).
    base::UserDefaults::standard().setObject("isFirst", kTVLisFirstIntoInvFinder);
  }
  // Starts again from an empty home, as a new installation.
  void freshHome() {
    base::driving::useFreshHome();
    configure();
  }
  void TearDown() override { server->stop(); }

  // Prepares what decides the launch kind, before anything reads it.
  static void prepareLaunchKind(TVLLaunchKind kind) {
    std::string running = base::Settings::shared().string("bundle.short_version");
    if (kind == TVLLaunchKindFirstInstall) return;
    base::Keychain::shared().set("TVL.com", "appVersion",
                                 kind == TVLLaunchKindUpgrade ? "0.0.1" : running);
    if (kind == TVLLaunchKindNormal) {
      base::UserDefaults::standard().setBool(true, "kApplacationOpenSateNormalOpen");
    }
  }

  // A signed-in session with a messaging account the service knows.
  static void signIn(long long accountStatus) {
    // The relay takes an unknown messaging name as a new account.
    TVLUserPassport::storageUserInfo({{"userID", "12"},
                                      {"userName", "小明"},
                                      {"imName", "im12"},
                                      {"imPwd", "pw12"},
                                      {"accountStatus", accountStatus}});
  }

  // Launches the application headlessly and lets the first turns run.
  std::shared_ptr<AppDelegate> launch(TVLLaunchKind kind = TVLLaunchKindNormal) {
    prepareLaunchKind(kind);
    delegate = std::make_shared<AppDelegate>();
    EXPECT_TRUE(ui::Application::sharedApplication().launch(delegate));
    tvltest::settle(*clock);
    return delegate;
  }

  // After a signed-in launch: lets the login-time and profile requests and the daily reward
  // (answered with none) run their course, then forgets them, for tests about something else.
  void finishLaunchRequests() {
    const char* reward = "interface=Credit&api=getCredit";
    server->addOneTimeAnswer(
        reward, devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
    answered([&] {
      return server->requestCount("interface=play&api=LoginTime") == 1 &&
             server->requestCount("interface=User&api=PersonDetail") == 1;
    });
    clock->advance(2);
    answered([&] {
      return server->answeredCount(reward) == 1 &&
             !TVLChatKit::sharedInstance()->getCreditAPIManager()->isLoading();
    });
    server->clearRequests();
  }

  // Writes the application's window as <artifacts>/NAME.
  void writePNG(const std::string& name) {
    ASSERT_TRUE(tvltest::writePicture(*delegate->window(), name));
  }

  std::shared_ptr<AppDelegate> delegate;
};

}  // namespace shelltest
