// What the credit screens' tests share: the application launched through its delegate (so a
// paying application's return URL reaches the payment client as on the phone), a signed-in
// user, the devserver's fixtures, and the invitations tab's stack to push the screens on.
#pragma once

#include <memory>
#include <string>

#include "platform/base/settings.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace credittest {

inline constexpr const char* kCreditInit = "interface=base&api=CreditInit";
inline constexpr const char* kChargeAuth = "interface=PingxxPay&api=ChargeAuth";

class CreditScreenTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    signIn(3);
    launch();
    finishLaunchRequests();
    // The paying applications come back only when a test says so.
    base::Settings::shared().set("payment.result", "");
  }
  void TearDown() override {
    ui::Application::sharedApplication().unregisterURLHandler("weixin");
    ShellTest::TearDown();
  }

  std::shared_ptr<ui::NavigationController> stack() const {
    return std::dynamic_pointer_cast<ui::NavigationController>(
        TVLRootViewController::sharedRootViewController()
            ->tabbarViewController()
            ->viewControllers()[kTVLInvitationTabIndex]);
  }
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    stack()->pushViewController(screen, true);
    tvltest::settle(*clock);
    return screen;
  }
  template <class Screen>
  std::shared_ptr<Screen> top() const {
    return std::dynamic_pointer_cast<Screen>(stack()->topViewController());
  }
  // WeChat counts as installed when its scheme opens.
  static void installWeChat() {
    ui::Application::sharedApplication().registerURLHandler(
        "weixin", [](const std::string&) { return true; });
  }
};

}  // namespace credittest
