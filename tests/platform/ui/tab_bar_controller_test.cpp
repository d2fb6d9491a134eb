/*
 * Tests a tab bar controller that holds a plain controller, a navigation controller and another
 * plain controller inside a visible window. It covers selection by tap and from code, the
 * appearance callbacks each switch sends, the bar's items, badges and layout, and hiding the bar
 * for pushed screens. The fixture builds every controller against one shared event log and clears
 * that log once the window is shown, so each test sees only the events its own steps cause. take()
 * returns the log and empties it. A Gatekeeper delegate refuses any controller titled C and
 * records the titles it is told were selected.
 */
#include "platform/ui/controllers/tab_bar_controller.h"

#include <gtest/gtest.h>

#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/platform/ui/recording_controller.h"

namespace ui {
namespace {

using testsupport::EventLog;
using testsupport::makeController;
using testsupport::RecordingController;

class Gatekeeper : public TabBarControllerDelegate {
 public:
  std::optional<bool> shouldSelectViewController(
      const std::shared_ptr<TabBarController>&,
      const std::shared_ptr<ViewController>& vc) override {
    return vc->title() != "C";
  }
  void didSelectViewController(const std::shared_ptr<TabBarController>&,
                               const std::shared_ptr<ViewController>& vc) override {
    selected.push_back(vc->title());
  }
  // Titles in the order didSelectViewController reported them; selection from code adds nothing
  // here.
  EventLog selected;
};

class TabBarControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = std::make_shared<EventLog>();
    a = makeController("A", log);
    b = makeController("B", log);
    c = makeController("C", log);
    nav = std::make_shared<NavigationController>(b);
    nav->setTitle("B-nav");
    tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({a, nav, c});
    tabs->setDelegate(gate);
    window = std::make_shared<Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Drops the load and appear events of showing the first tab, so every test starts from an
    // empty log.
    log->clear();
  }
  EventLog take() {
    EventLog out = *log;
    log->clear();
    return out;
  }

  std::shared_ptr<EventLog> log;
  std::shared_ptr<RecordingController> a, b, c;
  std::shared_ptr<NavigationController> nav;
  std::shared_ptr<TabBarController> tabs;
  // Built as a member initializer so it exists before SetUp passes it to setDelegate.
  std::shared_ptr<Gatekeeper> gate = std::make_shared<Gatekeeper>();
  std::shared_ptr<Window> window;
};

TEST_F(TabBarControllerTest, SwitchingByTapAndFromCode) {
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_TRUE(a->isAppeared());
  std::shared_ptr<TabBar> bar = tabs->tabBar();
  ASSERT_EQ(bar->items().size(), 3u);
  EXPECT_EQ(bar->items()[1]->title(), "B-nav");  // a controller's title names its tab
  // The bar is 49 high and sits at the window's bottom: 618 + 49 = 667.
  EXPECT_EQ(bar->frame(), Rect(0, 618, 375, 49));

  driving::tapView(bar->buttonAtIndex(1));
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  // The old tab's willDisappear comes first, then the new view loads lazily, and didAppear comes
  // last; B's events arrive because the navigation controller wrapping B is the tab.
  EXPECT_EQ(take(), (EventLog{"A.willDisappear", "B.viewDidLoad", "B.willAppear", "A.didDisappear",
                              "B.didAppear"}));
  // The delegate is told about the navigation controller, not B, because nav is the controller
  // that fills the tab.
  EXPECT_EQ(gate->selected, EventLog{"B-nav"});
  EXPECT_EQ(bar->selectedItem(), nav->tabBarItem());

  driving::tapView(bar->buttonAtIndex(2));  // the delegate refuses
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_TRUE(take().empty());

  tabs->setSelectedIndex(2);  // from code: the delegate is not asked or told
  EXPECT_EQ(tabs->selectedViewController(), c);
  EXPECT_EQ(gate->selected, EventLog{"B-nav"});
  EXPECT_EQ(take(), (EventLog{"B.willDisappear", "C.viewDidLoad", "C.willAppear", "B.didDisappear",
                              "C.didAppear"}));
  // An index past the three tabs is ignored and the selection stays at 2.
  tabs->setSelectedIndex(7);
  EXPECT_EQ(tabs->selectedIndex(), 2u);
  EXPECT_EQ(c->tabBarController(), tabs);
}

TEST_F(TabBarControllerTest, ItemsBadgesColoursAndSubviews) {
  auto image = Image::imageWithColor(Color::blackColor(), {25, 25});
  auto selectedImage = Image::imageWithColor(Color::redColor(), {25, 25});
  a->setTabBarItem(std::make_shared<TabBarItem>("邀约", image, selectedImage));
  std::shared_ptr<TabBar> bar = tabs->tabBar();
  EXPECT_EQ(bar->items()[0]->title(), "邀约");
  // Replacing a controller's tabBarItem replaces its item in the bar, and the selected item
  // follows because tab 0 is selected.
  EXPECT_EQ(bar->selectedItem(), a->tabBarItem());

  nav->tabBarItem()->setBadgeValue("3");
  EXPECT_FALSE(bar->badgeLabelAtIndex(1)->isHidden());
  EXPECT_EQ(bar->badgeLabelAtIndex(1)->text(), "3");
  // A nullopt badge hides the label rather than showing empty text.
  nav->tabBarItem()->setBadgeValue(std::nullopt);
  EXPECT_TRUE(bar->badgeLabelAtIndex(1)->isHidden());

  bar->setBarTintColor(Color(40 / 255.0, 40 / 255.0, 40 / 255.0));
  bar->setTranslucent(false);
  bar->setTintColor(Color::whiteColor());
  tabs->view()->layoutIfNeeded();
  // With translucency off, the selected controller's view stops at the bar's top, 618, instead of
  // running under it.
  EXPECT_EQ(a->view()->frame(), Rect(0, 0, 375, 618));  // above the opaque bar

  auto overlay = std::make_shared<View>(Rect{0, 0, 20, 20});
  bar->addSubview(overlay);
  nav->tabBarItem()->setTitle("聊天");  // the buttons change, the overlay stays on top
  EXPECT_EQ(bar->subviews().back(), overlay);
  overlay->removeFromSuperview();
  EXPECT_EQ(bar->items()[1]->title(), "聊天");
}

TEST_F(TabBarControllerTest, PushedScreensCanHideTheBar) {
  tabs->setSelectedIndex(1);
  std::shared_ptr<TabBar> bar = tabs->tabBar();
  auto plain = makeController("P", log);
  auto hiding = makeController("H", log);
  hiding->hidesBottomBar = true;
  // Pushes are unanimated, so the bar's hidden state can be checked right after each call.
  nav->pushViewController(plain, false);
  EXPECT_FALSE(bar->isHidden());
  nav->pushViewController(hiding, false);
  EXPECT_TRUE(bar->isHidden());
  auto after = makeController("Q", log);
  nav->pushViewController(after, false);  // stays hidden above a hiding screen
  EXPECT_TRUE(bar->isHidden());
  // Popping back below the hiding screen shows the bar again.
  nav->popToViewController(plain, false);
  EXPECT_FALSE(bar->isHidden());
  // The root never hides it, even when it asks.
  b->hidesBottomBar = true;
  nav->popToRootViewControllerAnimated(false);
  EXPECT_FALSE(bar->isHidden());
}

}  // namespace
}  // namespace ui
