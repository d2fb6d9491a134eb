/*
 * Tests a navigation controller's stack: pushing, popping, popping to a given controller,
 * replacing the stack, the back button, bar layout and the back swipe. Every check looks at the
 * order of life-cycle and delegate callbacks through one shared EventLog. The fixture builds a
 * window whose root is a NavigationController over controller "A". Its RecordingDelegate writes
 * "nav.willShow"/"nav.didShow" into the same log the RecordingControllers write to, so one log
 * shows how the two interleave. Animated transitions finish only when settle advances the
 * installed manual clock, and take() drains the log between steps.
 */
#include "platform/ui/controllers/navigation_controller.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "platform/ui/gestures/touch_dispatcher.h"
#include "tests/platform/ui/recording_controller.h"
#include "tests/support/settle.h"

namespace ui {
namespace {

using testsupport::EventLog;
using testsupport::makeController;
using testsupport::RecordingController;

// Logs each delegate callback with the shown controller's title into the controllers' own log, so
// a test can assert where delegate calls fall between the appearance calls.
class RecordingDelegate : public NavigationControllerDelegate {
 public:
  explicit RecordingDelegate(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  void willShowViewController(const std::shared_ptr<NavigationController>&,
                              const std::shared_ptr<ViewController>& vc, bool) override {
    log_->push_back("nav.willShow " + vc->title());
  }
  void didShowViewController(const std::shared_ptr<NavigationController>&,
                             const std::shared_ptr<ViewController>& vc, bool) override {
    log_->push_back("nav.didShow " + vc->title());
  }

 private:
  std::shared_ptr<EventLog> log_;
};

class NavigationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before any controller exists, so slides advance only when a
    // test settles the clock.
    clock = base::testing::installManualClock();
    log = std::make_shared<EventLog>();
    delegate = std::make_shared<RecordingDelegate>(log);
    window = std::make_shared<Window>();
    root = makeController("A", log);
    nav = std::make_shared<NavigationController>(root);
    nav->setDelegate(delegate);
    window->setRootViewController(nav);
    // Making the window key and visible loads and shows A; those are the events the first take()
    // in PushAndPopOrderAndRelease expects.
    window->makeKeyAndVisible();
  }
  // The touch dispatcher is shared by the whole process, so it is reset to keep touches from one
  // test's taps and pans out of the next test.
  void TearDown() override { TouchDispatcher::shared().reset(); }
  // Copies the log and then clears it, so each expectation sees only the events since the previous
  // take().
  EventLog take() {
    EventLog out = *log;
    log->clear();
    return out;
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<EventLog> log;
  std::shared_ptr<RecordingDelegate> delegate;
  std::shared_ptr<Window> window;
  std::shared_ptr<RecordingController> root;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationControllerTest, PushAndPopOrderAndRelease) {
  // On first showing, the delegate's willShow comes before A.willAppear and its didShow comes
  // after A.didAppear.
  EXPECT_EQ(take(), (EventLog{"A.viewDidLoad", "nav.willShow A", "A.willAppear", "A.didAppear",
                              "nav.didShow A"}));
  auto b = makeController("B", log);
  nav->pushViewController(b, true);
  // An animated push reports only the "will" half at once; the didDisappear, didAppear and didShow
  // entries wait for the slide to end.
  EXPECT_EQ(take(),
            (EventLog{"B.viewDidLoad", "nav.willShow B", "A.willDisappear", "B.willAppear"}));
  EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root, b}));
  EXPECT_EQ(b->navigationController(), nav);
  // Advancing the manual clock by 0.35 s runs the slide to its end.
  tvltest::settle(*clock, 0.35);
  EXPECT_EQ(take(), (EventLog{"A.didDisappear", "B.didAppear", "nav.didShow B"}));
  // Once covered, A's view is taken out of the view tree.
  EXPECT_EQ(root->view()->superview(), nullptr);
  EXPECT_EQ(nav->navigationBar()->topItem()->title(), "B");
  ASSERT_NE(nav->navigationBar()->backButton(), nullptr);

  // A push while one slides finishes the first at once.
  auto c = makeController("C", log);
  auto d = makeController("D", log);
  nav->pushViewController(c, true);
  nav->pushViewController(d, false);
  // The unanimated push of D arrives while C still slides, so C's did-events are all logged before
  // D's transition begins, and all of it happens within the two calls.
  EXPECT_EQ(take(), (EventLog{"C.viewDidLoad", "nav.willShow C", "B.willDisappear", "C.willAppear",
                              "B.didDisappear", "C.didAppear", "nav.didShow C", "D.viewDidLoad",
                              "nav.willShow D", "C.willDisappear", "D.willAppear", "C.didDisappear",
                              "D.didAppear", "nav.didShow D"}));

  std::weak_ptr<ViewController> weakD = d;
  // Only a weak reference to D is kept here, so after `popped` is released an expired weakD and
  // the "D.dealloc" entry show the stack held no other strong reference.
  d.reset();
  auto popped = nav->popViewControllerAnimated(true);
  EXPECT_EQ(popped->title(), "D");
  EXPECT_EQ(take(), (EventLog{"nav.willShow C", "D.willDisappear", "C.willAppear"}));
  tvltest::settle(*clock, 0.35);
  EXPECT_EQ(take(), (EventLog{"D.didDisappear", "C.didAppear", "nav.didShow C"}));
  EXPECT_EQ(popped->parentViewController(), nullptr);
  popped.reset();
  EXPECT_TRUE(weakD.expired());
  EXPECT_EQ(take(), EventLog{"D.dealloc"});

  // Pop to root skips the middle ones' appearance.
  auto toRoot = nav->popToRootViewControllerAnimated(false);
  ASSERT_EQ(toRoot.size(), 2u);
  EXPECT_EQ(toRoot[0], b);
  EXPECT_EQ(take(), (EventLog{"nav.willShow A", "C.willDisappear", "A.willAppear", "C.didDisappear",
                              "A.didAppear", "nav.didShow A"}));
  // At the root a pop returns nullptr and the bar shows no back button.
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);
  EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
}

TEST_F(NavigationControllerTest, StackEditsAndRefusals) {
  auto b = makeController("B", log);
  auto c = makeController("C", log);
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  // A controller already on the stack is not pushed again, so the count stays 3 (A, B, C).
  nav->pushViewController(b, false);  // already on the stack
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_EQ(nav->viewControllers()[1], b);  // found by index, as screens do
  // A controller that is not on the stack, or one already on top, pops nothing and gives an empty
  // list.
  EXPECT_TRUE(nav->popToViewController(makeController("X", log), false).empty());
  EXPECT_TRUE(nav->popToViewController(c, false).empty());  // already on top
  auto popped = nav->popToViewController(b, false);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c}));
  EXPECT_EQ(nav->topViewController(), b);

  // Replacing the stack without animation detaches B and shows C at once.
  nav->setViewControllers({root, c}, false);
  EXPECT_EQ(nav->topViewController(), c);
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_TRUE(c->isAppeared());
  EXPECT_FALSE(b->isOnScreen());

  // The back button pops.
  take();
  ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
  // Touching up inside the back button pops like a call to popViewControllerAnimated.
  nav->navigationBar()->backButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  tvltest::settle(*clock, 0.35);
  EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(NavigationControllerTest, BarHiddenTintItemsAndTitleAttributes) {
  std::shared_ptr<NavigationBar> bar = nav->navigationBar();
  // The 44-point bar sits below a 20-point status strip across the 375-point width.
  EXPECT_EQ(bar->frame(), Rect(0, 20, 375, 44));
  bar->setTranslucent(false);
  nav->view()->layoutIfNeeded();
  // 667 − 20 − 44 = 603: an opaque bar leaves the content view only the height below it.
  EXPECT_EQ(root->view()->frame(), Rect(0, 0, 375, 603));  // below the opaque bar
  nav->setNavigationBarHidden(true);
  EXPECT_TRUE(bar->isHidden());
  // With the bar hidden, the content takes the full 667 points.
  EXPECT_EQ(root->view()->frame(), Rect(0, 0, 375, 667));
  nav->setNavigationBarHidden(false);

  bar->setBarStyle(BarStyle::Black);
  bar->setTintColor(Color::clearColor());
  bar->setTitleTextAttributes({{FontAttributeName, Font::systemFontOfSize(16)},
                               {ForegroundColorAttributeName, Color::whiteColor()}});
  EXPECT_EQ(bar->titleLabel()->font(), Font::systemFontOfSize(16));
  EXPECT_EQ(bar->titleLabel()->textColor(), Color::whiteColor());
  EXPECT_EQ(bar->titleLabel()->text(), "A");

  int taps = 0;
  auto item = std::make_shared<BarButtonItem>("Edit", BarButtonItemStyle::Plain);
  item->setAction([&](const std::shared_ptr<BarButtonItem>&) { ++taps; });
  auto space = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
  space->setWidth(-10);
  root->navigationItem()->setRightBarButtonItems({space, item});
  // The navigation item's title replaces the controller's title "A" in the bar's label after
  // layout.
  root->navigationItem()->setTitle("Title");
  nav->view()->layoutIfNeeded();
  EXPECT_EQ(bar->titleLabel()->text(), "Title");
  ASSERT_NE(item->view(), nullptr);
  EXPECT_TRUE(item->view()->isDescendantOfView(bar.get()));
  driving::tapView(item->view());
  EXPECT_EQ(taps, 1);
  // A disabled item ignores the tap, so the count stays 1.
  item->setEnabled(false);
  driving::tapView(item->view());
  EXPECT_EQ(taps, 1);
}

// A fixed space moves the items after it by its width, a negative one towards the bar's edge.
TEST_F(NavigationControllerTest, AFixedSpaceMovesTheNextItemByItsWidthNegativeToo) {
  std::shared_ptr<NavigationBar> bar = nav->navigationBar();
  struct Case {
    double space;
    double leftX;      // the left item's x
    double rightMaxX;  // the right item's right edge
  } cases[] = {{-20, -4, 379}, {0, 16, 359}, {12, 28, 347}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.space);
    // Builds a separate space item for each side, sized to this case's width.
    auto spaceOf = [&] {
      auto space = std::make_shared<BarButtonItem>(BarButtonSystemItem::FixedSpace);
      space->setWidth(c.space);
      return space;
    };
    auto left = std::make_shared<BarButtonItem>(std::make_shared<View>(Rect(0, 0, 30, 30)));
    auto right = std::make_shared<BarButtonItem>(std::make_shared<View>(Rect(0, 0, 30, 30)));
    // Setting the item lists replaces the previous case's items, so each layout holds only this
    // case's views.
    root->navigationItem()->setLeftBarButtonItems({spaceOf(), left});
    root->navigationItem()->setRightBarButtonItems({spaceOf(), right});
    bar->layoutIfNeeded();
    EXPECT_EQ(left->view()->frame().minX(), c.leftX);
    EXPECT_EQ(right->view()->frame().maxX(), c.rightMaxX);
  }
}

// The application's back-swipe rule, installed through the process-wide hooks: a push turns
// the swipe off, any controller's did-appear turns it on again, and the screen on top is the
// swipe's delegate, refusing it at the root.
class BackSwipeRule : public GestureRecognizerDelegate {
 public:
  // Holds the controller weakly; once it is gone, the rule refuses the swipe.
  explicit BackSwipeRule(std::weak_ptr<NavigationController> nav) : nav_(std::move(nav)) {}
  std::optional<bool> gestureRecognizerShouldBegin(
      const std::shared_ptr<GestureRecognizer>&) override {
    auto nav = nav_.lock();
    ++asked;
    // Refuses at the root, where the stack holds one controller, and counts every time it is asked
    // in `asked`.
    return nav && nav->viewControllers().size() > 1;
  }
  int asked = 0;

 private:
  std::weak_ptr<NavigationController> nav_;
};

TEST_F(NavigationControllerTest, BackSwipeFollowsTheHooksAndItsDelegate) {
  EventLog hooks;
  // The hooks are process-wide and return ids, which the test removes at its end.
  int push =
      NavigationController::addPushHook([&](NavigationController& n, ViewController& vc, bool) {
        n.interactivePopGestureRecognizer()->setEnabled(false);
        hooks.push_back("push " + vc.title());
      });
  int appear = ViewController::addViewDidAppearHook([&](ViewController& vc, bool) {
    if (auto n = vc.navigationController()) n->interactivePopGestureRecognizer()->setEnabled(true);
    hooks.push_back("appear " + vc.title());
  });
  auto rule = std::make_shared<BackSwipeRule>(nav);
  auto swipe = nav->interactivePopGestureRecognizer();
  swipe->setDelegate(rule);

  auto b = makeController("B", log);
  nav->pushViewController(b, true);
  // The push hook switched the swipe off, and B's did-appear hook switches it back on once the
  // slide settles.
  EXPECT_FALSE(swipe->isEnabled());  // off while the push slides
  tvltest::settle(*clock, 0.35);
  EXPECT_TRUE(swipe->isEnabled());
  EXPECT_EQ(hooks, (EventLog{"push B", "appear B"}));

  // A swipe in the middle of the screen does nothing; from the left edge it pops.
  driving::pan(window, {100, 300}, {300, 300}, 10, clock.get(), 0.2);
  EXPECT_EQ(nav->topViewController(), b);
  driving::pan(window, {5, 300}, {250, 300}, 10, clock.get(), 0.2);
  tvltest::settle(*clock, 0.35);
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_GE(rule->asked, 1);

  // At the root nothing pops.
  driving::pan(window, {5, 300}, {250, 300}, 10, clock.get(), 0.2);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(hooks.back(), "appear A");

  NavigationController::removePushHook(push);
  ViewController::removeViewDidAppearHook(appear);
  // With both hooks removed, pushing C adds nothing to `hooks`.
  nav->pushViewController(makeController("C", log), false);
  EXPECT_EQ(hooks.back(), "appear A");
}

}  // namespace
}  // namespace ui
