// Another user's page in the launched client, signed in to messaging: the menu's blacklist
// entry follows the kit's blacklist, and each change says it was made.
#include <memory>
#include <string>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace shelltest {
namespace {

// Drives the launched client end to end. It signs in with account status 3, waits until the
// messaging login service reports a logged-in user and the launch requests finish, and pushes
// another user's page onto the invitation tab's navigation stack. It then opens the page's menu
// three times, checking that isBlackList flips after each add or remove and that the HUD announces
// each change.
class OtherPersonalBlacklistTest : public ShellTest {};

TEST_F(OtherPersonalBlacklistTest, MenuEntryFollowsTheBlacklistAndHintsEachChange) {
  signIn(3);
  launch();
  // Messaging must be logged in first; without it the blacklist change fails and the success hints
  // below never appear.
  answered([] {
    return TVLChatKit::sharedInstance()->messagingKit()->core()->loginService()->isCurrentLogined();
  });
  finishLaunchRequests();
  auto tabs = TVLRootViewController::sharedRootViewController()->tabbarViewController();
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(
      tabs->viewControllers()[kTVLInvitationTabIndex]);
  ASSERT_TRUE(navigation);
  auto screen = std::make_shared<TVLOtherPersonalViewController>();
  screen->setUserID("20000");
  navigation->pushViewController(screen, false);
  settle();
  answered([&] { return !screen->personalAPIManager()->isLoading(); });

  auto openMenu = [&] {
    ui::driving::tapView(screen->superNavBarView()->rightButton());
    settle();
  };
  // Returns an empty string when no HUD has been shown, so the waits below keep polling until the
  // expected label text appears.
  auto hint = [] {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : std::string();
  };
  openMenu();
  EXPECT_FALSE(screen->isBlackList());
  ASSERT_TRUE(ui::driving::tapAlertButton("加入黑名单"));
  answered([&] { return hint() == "已加入黑名单!"; });

  openMenu();
  EXPECT_TRUE(screen->isBlackList());
  ASSERT_TRUE(ui::driving::tapAlertButton("移出黑名单"));
  answered([&] { return hint() == "已从黑名单中移出!"; });
  openMenu();
  EXPECT_FALSE(screen->isBlackList());
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
}

}  // namespace
}  // namespace shelltest
