// The finished screen: the amount paid, the notification suggestion, the detail of the new
// invitation, and the bar's way back to the invitations or the me tab.
#include <gtest/gtest.h>

#include "platform/driving/ui/touches.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/publish/publish_fixture.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/publish/TVLLaunchOverViewController.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace pubtest {
namespace {

class LaunchOverTest : public PublishTest {
 protected:
  // Pushes a finished screen for 20 credits and invitation 88231 onto `stack`. It then settles the
  // clock so the animated push ends and whatever the screen shows on appearing is up.
  std::shared_ptr<TVLLaunchOverViewController> finished(
      const std::shared_ptr<ui::NavigationController>& stack) {
    auto over = std::make_shared<TVLLaunchOverViewController>();
    over->setCreditNum("20");
    over->setInviteID("88231");
    stack->pushViewController(over, true);
    tvltest::settle(*clock);
    return over;
  }
  // Sets both the granted notification types and the registered settings to `types`.
  static void allowNotifications(ui::UserNotificationType types) {
    ui::Application& application = ui::Application::sharedApplication();
    application.setGrantedNotificationTypes(types);
    application.registerUserNotificationSettings(
        ui::UserNotificationSettings::settingsForTypes(types));
  }
  // The shared root's tab bar, whose selected tab the nav bar buttons change.
  static std::shared_ptr<ui::TabBarController> tabs() {
    return TVLRootViewController::sharedRootViewController()->tabbarViewController();
  }
};

TEST_F(LaunchOverTest, ShowsThePaidAmountAndOpensTheNewInvitation) {
  auto over = finished(navigation);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_EQ(over->paidLabel()->text(), "你已支付：20");
  const ui::Rect paid = over->paidLabel()->frame();
  // The wallet icon is found among the view's direct subviews by its image. It must start 10
  // points right of the paid label and share the label's vertical centre.
  std::shared_ptr<ui::ImageView> wallet;
  for (const auto& view : over->view()->subviews()) {
    auto image = std::dynamic_pointer_cast<ui::ImageView>(view);
    if (image && image->image() == ui::Image::imageNamed("credit_wallet.png")) wallet = image;
  }
  ASSERT_NE(wallet, nullptr);
  EXPECT_DOUBLE_EQ(wallet->frame().minX(), paid.maxX() + 10);
  EXPECT_DOUBLE_EQ(wallet->center().y, over->paidLabel()->center().y);
  EXPECT_FALSE(over->detailButton()->isHidden());
  // The left nav button has no image in the normal state.
  EXPECT_EQ(over->superNavBarView()->leftButton()->imageForState(ui::ControlStateNormal), nullptr);
  picture("publish_finished");

  ui::driving::tapView(over->detailButton());
  tvltest::settle(*clock);
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->inviteID(), "88231");
  // Opened from this screen, the detail has no index path, unlike one opened from a list row.
  EXPECT_FALSE(detail->indexPath().has_value());
  navigation->popViewControllerAnimated(true);
  tvltest::settle(*clock);
  // Going back returns to the finished screen, which stays on the stack.
  EXPECT_EQ(navigation->topViewController(), over);
}

TEST_F(LaunchOverTest, SuggestsNotificationsOnlyWhenNoneAreAllowed) {
  allowNotifications(ui::UserNotificationTypeNone);
  // An "app-settings" handler lets opening the settings URL succeed, and clearing the URL log
  // first means only this test's requests are seen.
  ui::Application::sharedApplication().registerURLHandler("app-settings",
                                                          [](const std::string&) { return true; });
  ui::Application::sharedApplication().clearURLRequests();
  auto over = finished(navigation);
  auto alert = ui::driving::visibleAlert();
  ASSERT_NE(alert, nullptr);
  // With nothing allowed, the suggestion shows with no title, the message and two buttons, "取消"
  // then "去设置".
  EXPECT_FALSE(alert->title().has_value());
  EXPECT_EQ(alert->message().value_or(""), "为保障您能及时看到报名信息\n建议您去设置消息通知");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "去设置"}));
  picture("publish_finished_notifications_off");
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  tvltest::settle(*clock);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  // Cancelling closes the alert without opening any URL.
  EXPECT_TRUE(ui::Application::sharedApplication().urlRequests().empty());

  // A new finished screen is pushed, since the suggestion comes when one is shown.
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  finished(navigation);
  ASSERT_TRUE(ui::driving::tapAlertButton("去设置"));
  tvltest::settle(*clock);
  const auto& opened = ui::Application::sharedApplication().urlRequests();
  ASSERT_FALSE(opened.empty());
  // "去设置" opens "app-settings:" with the open flag set.
  EXPECT_TRUE(opened.back().open);
  EXPECT_EQ(opened.back().url, "app-settings:");
  ui::Application::sharedApplication().unregisterURLHandler("app-settings");

  // Any one type allowed is enough.
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  // With only badges allowed, no suggestion is shown.
  allowNotifications(ui::UserNotificationTypeBadge);
  finished(navigation);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
}

TEST_F(LaunchOverTest, RankingPopsToTheRootAndPersonalDismissesAPresentedFlow) {
  // The flow starts on tab 2 with a launch step and the finished screen pushed on the home stack.
  tabs()->setSelectedIndex(2);
  navigation->pushViewController(makeStep(), false);
  tvltest::settle(*clock);
  auto over = finished(navigation);
  // The left button selects the invitation tab and pops the home stack back to its root.
  ui::driving::tapView(over->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(tabs()->selectedIndex(), kTVLInvitationTabIndex);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // The same flow presented from the home screen: "个人" closes it.
  auto flow = std::make_shared<TVLBaseNavigationController>(makeStep());
  // The same steps in a navigation controller presented from home.
  home->presentViewController(flow, true);
  tvltest::settle(*clock);
  auto presentedOver = finished(flow);
  // The right button selects the me tab and dismisses the presented flow.
  ui::driving::tapView(presentedOver->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  EXPECT_EQ(tabs()->selectedIndex(), kTVLMeTabIndex);
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace pubtest
