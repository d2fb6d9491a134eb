// What the account screens' tests share: the in-process devserver with its messaging relay
// (seeded accounts), the started messaging kit, a window whose home screen presents the
// account stack as the client does (registration step one at its root), and the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "platform/kits/messaging/messaging_api.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class AccountScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    base::driving::simulateRelaunch();
    auto options = serverOptions();
    options.messaging.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
    options.messaging.openRegistration = false;
    startServer(options);
    // Messaging starts as at launch, through the chat facade the login signs in with.
    base::Settings::shared().set("messaging.app_key", "23456789");
    TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
    ASSERT_TRUE(TVLChatKit::sharedInstance()->messagingKit());

    clock = base::testing::installManualClock();
    showHome();
  }
  void TearDown() override {
    window.reset();
    base::driving::simulateRelaunch();
    base::RunLoop::main().runPending();
    server->stop();
  }

  // What an account-only action does with nobody signed in.
  std::shared_ptr<TVLRegisterStepOneVC> presentRegistration() {
    auto stepOne = std::make_shared<TVLRegisterStepOneVC>();
    home->presentViewController(std::make_shared<TVLBaseNavigationController>(stepOne), true);
    tvltest::settle(*clock);
    return stepOne;
  }
  std::shared_ptr<ui::NavigationController> accountStack() const {
    return std::dynamic_pointer_cast<ui::NavigationController>(home->presentedViewController());
  }
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    auto stack = accountStack();
    return stack ? std::dynamic_pointer_cast<Screen>(stack->topViewController()) : nullptr;
  }

  // Waits (in real time) for network answers, without moving the clock: the captcha
  // countdowns count its seconds.
  void answered(const std::function<bool()>& done) {
    ASSERT_TRUE(base::RunLoop::main().runUntil(done));
    base::RunLoop::main().runPending();
  }
};
