// A two-screen flow driven headlessly: a navigation bar, a label and a button that pushes a
// second screen, inside a tab bar; rendered to PNGs for people to look at.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/views/view_animation.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

// Pushed when the home button is tapped. It asks for the bottom bar to be hidden while it is on
// the navigation stack, which the test checks on the tab bar.
class DetailScreen : public ViewController {
 public:
  DetailScreen() { setTitle("详情"); }
  bool hidesBottomBarWhenPushed() const override { return true; }
  void viewDidLoad() override {
    view()->setBackgroundColor(Color(242 / 255.0, 242 / 255.0, 242 / 255.0));
    // Kept as a member so the label can be reached after the view has loaded.
    label = std::make_shared<Label>(Rect(20, 100, 335, 60));
    label->setText("第二个页面：从左边缘向右滑动可以返回。");
    label->setNumberOfLines(0);
    view()->addSubview(label);
  }
  std::shared_ptr<Label> label;
};

class HomeScreen : public ViewController {
 public:
  HomeScreen() { setTitle("邀约"); }
  void viewDidLoad() override {
    view()->setBackgroundColor(Color::whiteColor());
    label = std::make_shared<Label>(Rect(20, 90, 335, 30));
    label->setText("Hello, 你好");
    label->setFont(Font::boldSystemFontOfSize(20));
    view()->addSubview(label);
    button = std::make_shared<Button>(Rect(20, 140, 335, 45));
    button->setTitle("下一步", ControlStateNormal);
    button->setBackgroundColor(Color(43 / 255.0, 43 / 255.0, 54 / 255.0));
    button->layer().setCornerRadius(3);
    // The action holds only a weak pointer. The button belongs to this controller's view, so a
    // strong capture would keep the controller alive through its own button. If the controller is
    // gone, the tap does nothing.
    std::weak_ptr<HomeScreen> weak = std::static_pointer_cast<HomeScreen>(sharedController());
    button->addAction(
        [weak](const std::shared_ptr<Control>&) {
          if (auto self = weak.lock()) {
            // An animated push, whose progress is driven by the manual clock in the test.
            self->navigationController()->pushViewController(std::make_shared<DetailScreen>(),
                                                             true);
          }
        },
        ControlEventTouchUpInside);
    view()->addSubview(button);
  }
  std::shared_ptr<Label> label;
  std::shared_ptr<Button> button;
};

TEST(SampleFlowTest, PushesTheSecondScreenAndRendersBoth) {
  // With a manual clock, animations move only when the test advances time.
  auto clock = base::testing::installManualClock();
  auto home = std::make_shared<HomeScreen>();
  auto nav = std::make_shared<NavigationController>(home);
  nav->setTitle("邀约");
  nav->navigationBar()->setTranslucent(false);
  auto other = std::make_shared<ViewController>();
  other->setTitle("自己");
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({nav, other});
  tabs->tabBar()->setBarTintColor(Color(40 / 255.0, 40 / 255.0, 40 / 255.0));
  tabs->tabBar()->setTranslucent(false);
  tabs->tabBar()->setTintColor(Color::whiteColor());
  other->tabBarItem()->setBadgeValue("3");
  auto window = std::make_shared<Window>();
  window->setBackgroundColor(Color::whiteColor());
  window->setRootViewController(tabs);
  window->makeKeyAndVisible();

  std::string dir = tvltest::artifactDir();
  ASSERT_TRUE(Renderer::writePNG(*window, dir + "/sample_flow_1_home.png"));
  EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "邀约");

  // tapView returns the view that received the touch, so this also checks that nothing covers the
  // button.
  EXPECT_EQ(driving::tapView(home->button), home->button);
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  auto detail = std::static_pointer_cast<DetailScreen>(nav->topViewController());
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  // Half of the 0.35-second push. The detail view's centre must still be right of the screen's
  // middle, 375 / 2 = 187.5.
  clock->advance(0.35 / 2);
  ASSERT_TRUE(Renderer::writePNG(*window, dir + "/sample_flow_2_sliding.png"));
  EXPECT_GT(presentationOf(*detail->view()).center.x, 187.5);  // still coming in from the right
  // The other half plus 0.01 s gets past the end. runPending then runs the work queued on the main
  // run loop, after which the appearance states are checked.
  clock->advance(0.35 / 2 + 0.01);
  base::RunLoop::main().runPending();
  EXPECT_TRUE(detail->isAppeared());
  EXPECT_FALSE(home->isOnScreen());
  ASSERT_TRUE(Renderer::writePNG(*window, dir + "/sample_flow_3_detail.png"));
  // Below the opaque bar, down to the bottom (no tab bar).
  EXPECT_EQ(detail->view()->convertRectToView(detail->view()->bounds(), nullptr),
            Rect(0, 64, 375, 603));
  ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
  // The back button's title is the previous controller's title after a single left-pointing angle
  // quotation mark.
  EXPECT_EQ(nav->navigationBar()->backButton()->currentTitle(), "\u2039 邀约");

  // Back, with the back button.
  driving::tapView(nav->navigationBar()->backButton());
  // One full transition length brings the pop to its end.
  clock->advance(0.35);
  base::RunLoop::main().runPending();
  EXPECT_EQ(nav->topViewController(), home);
  EXPECT_FALSE(tabs->tabBar()->isHidden());
  EXPECT_TRUE(home->isAppeared());
}

}  // namespace
}  // namespace ui
