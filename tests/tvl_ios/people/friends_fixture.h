// Shared by the friends tab and new-friends tests: the devserver with its fixtures (and the
// messaging relay with its seed), a user of a chosen account status, the manual clock, a key
// window showing a navigation stack, and helpers to wait for answers, wait until nothing is in
// flight, and write pictures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/ui/alerts.h"
#include "platform/net/http_client.h"
#include "platform/ui/app/window.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace friendstest {

inline constexpr char kFriends[] = "interface=FriendsManager&api=Friends";
inline constexpr char kApply[] = "interface=FriendsManager&api=ApplyFriends";
inline constexpr char kOperate[] = "interface=FriendsManager&api=OperateFriends";
inline constexpr char kBook[] = "interface=UserManager&api=phoneBook";
inline constexpr char kUserID[] = "10001";

class FriendsScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    base::driving::simulateRelaunch();
    auto options = serverOptions();
    options.messaging.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
    options.messaging.openRegistration = false;
    startServer(options);
    clock = base::testing::installManualClock();
    window = std::make_shared<ui::Window>();
  }
  void TearDown() override {
    for (int i = 0; i < 5 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton(0);
    window->setRootViewController(nullptr);
    idle();
    window.reset();
    base::driving::simulateRelaunch();
    base::RunLoop::main().runPending();
    server->stop();
  }

  static void signIn(long long status) {
    TVLUserPassport::storageUserInfo(
        {{"userID", kUserID}, {"userName", "小明"}, {"accountStatus", status}});
  }
  // Shows `screen` as the root of the window's navigation stack, as a tab shows its screen.
  void show(const std::shared_ptr<ui::ViewController>& screen) {
    navigation = std::make_shared<TVLBaseNavigationController>(screen);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    tvltest::settle(*clock);
    window->layoutIfNeeded();
  }
  // Waits (real time) for `done`, then lets animations end and lays the window out.
  void answered(const std::function<bool()>& done) {
    ScreenTest::answered(done);
    window->layoutIfNeeded();
  }
  // Waits until the HTTP client holds no transfer and the main loop has run what came: after
  // it nothing more can arrive, so a test can say that nothing did.
  void idle() {
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(base::RunLoop::main().runUntil(
          [] { return net::HttpClient::shared().activeCount() == 0; }));
      base::RunLoop::main().runPending();
      tvltest::settle(*clock);
    }
    if (window) window->layoutIfNeeded();
  }
  std::map<std::string, std::string> lastForm(const std::string& endpoint) const {
    auto sent = server->requests(endpoint);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  void answerNext(const std::string& endpoint, const base::Value& body) {
    server->addOneTimeAnswer(endpoint, devserver::Answer::json(body));
  }
};

}  // namespace friendstest
