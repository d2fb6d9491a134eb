/*
 * Tests view controller lifecycles through recording controllers, each of which appends
 * "Name.event" strings to a shared EventLog. Every test gets a manual clock, a fresh log and a
 * hidden window. It then compares the log, drained by take(), with the exact expected order of
 * viewDidLoad, appearance and dealloc events. The cases cover lazy view loading and release, child
 * containment and root replacement, modal presentation and dismissal chains with their animation
 * timing, controllers embedded without containment, and which controller decides the status bar.
 */
#include "platform/ui/controllers/view_controller.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/views/view_animation.h"
#include "tests/platform/ui/recording_controller.h"
#include "tests/support/settle.h"

namespace ui {
namespace {

using testsupport::EventLog;
using testsupport::makeController;
using testsupport::RecordingController;

class ViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    log = std::make_shared<EventLog>();
    window = std::make_shared<Window>();
  }
  // The log since the last call.
  EventLog take() {
    // Copies the log and then clears it, so each check sees only the events since the previous
    // take. Calling take() and discarding the result skips setup events.
    EventLog out = *log;
    log->clear();
    return out;
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<EventLog> log;
  std::shared_ptr<Window> window;
};

TEST_F(ViewControllerTest, ViewLoadsOnFirstAccessAndTheControllerIsReleased) {
  auto a = makeController("A", log);
  EXPECT_FALSE(a->isViewLoaded());
  // The first access loads the view and logs viewDidLoad. The second access returns the same view
  // without loading again, and the default frame is 375x667.
  std::shared_ptr<View> view = a->view();
  EXPECT_EQ(a->view(), view);
  EXPECT_EQ(view->frame(), Rect(0, 0, 375, 667));
  EXPECT_EQ(view->nextResponder(), a);
  EXPECT_EQ(take(), EventLog{"A.viewDidLoad"});
  // The view does not keep its controller alive: resetting the only strong reference deallocates
  // it, and the view's owner then reads null.
  std::weak_ptr<ViewController> weak = a;
  a.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(take(), EventLog{"A.dealloc"});
  EXPECT_EQ(view->owner(), nullptr);
}

TEST_F(ViewControllerTest, RootAppearsWithTheWindowAndChildrenFollowTheirParent) {
  auto root = makeController("R", log);
  auto child = makeController("C", log);
  // Containment order: add the child, add its view, then report the move.
  root->addChildViewController(child);
  root->view()->addSubview(child->view());
  child->didMoveToParentViewController(root.get());
  window->setRootViewController(root);
  EXPECT_EQ(take(), (EventLog{"R.viewDidLoad", "C.viewDidLoad"}));  // hidden window: nothing yet

  // Becoming visible sends willAppear to parent then child, and only after that the didAppear
  // pair.
  window->makeKeyAndVisible();
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(Application::sharedApplication().keyWindow(), window);
  EXPECT_EQ(take(), (EventLog{"R.willAppear", "C.willAppear", "R.didAppear", "C.didAppear"}));

  // A child added to a parent already on screen follows its own view.
  auto late = makeController("L", log);
  // The late child is not told it moved to a parent; it appears because its view joins a view that
  // is already on screen.
  root->addChildViewController(late);
  root->view()->addSubview(late->view());
  EXPECT_EQ(take(), (EventLog{"L.viewDidLoad", "L.willAppear", "L.didAppear"}));
  // Removing the view produces the disappearance events; the earlier child keeps its parent.
  late->view()->removeFromSuperview();
  late->removeFromParentViewController();
  EXPECT_EQ(take(), (EventLog{"L.willDisappear", "L.didDisappear"}));
  EXPECT_EQ(child->parentViewController(), root);

  // Replacing the root takes the old one off the screen.
  auto other = makeController("O", log);
  // The old root and its child disappear before the new root loads.
  window->setRootViewController(other);
  EXPECT_EQ(take(), (EventLog{"R.willDisappear", "C.willDisappear", "R.didDisappear",
                              "C.didDisappear", "O.viewDidLoad", "O.willAppear", "O.didAppear"}));
}

TEST_F(ViewControllerTest, PresentAndDismissOrderRelationsAndRelease) {
  auto a = makeController("A", log);
  window->setRootViewController(a);
  window->makeKeyAndVisible();
  take();

  auto b = makeController("B", log);
  bool presented = false;
  // Animated present: B loads, and the will events come at once. B's view is on the window
  // straight away, while the did events wait for the slide.
  a->presentViewController(b, true, [&] { presented = true; });
  EXPECT_EQ(take(), (EventLog{"B.viewDidLoad", "A.willDisappear", "B.willAppear"}));
  EXPECT_TRUE(b->isBeingPresented());
  EXPECT_EQ(a->presentedViewController(), b);
  EXPECT_EQ(b->presentingViewController(), a);
  EXPECT_EQ(b->view()->superview(), window);
  // At 0.2 s no events have come yet, and B's center lies between its final 333.5 (half of 667)
  // and 667.
  tvltest::settle(*clock, 0.2);
  EXPECT_TRUE(take().empty());
  EXPECT_LT(presentationOf(*b->view()).center.y, 667);  // sliding up
  EXPECT_GT(presentationOf(*b->view()).center.y, 333.5);
  // By 0.4 s the slide has ended: the did events and the completion run, and A's view leaves the
  // window.
  tvltest::settle(*clock, 0.2);
  EXPECT_EQ(take(), (EventLog{"A.didDisappear", "B.didAppear"}));
  EXPECT_TRUE(presented);
  EXPECT_EQ(a->view()->superview(), nullptr);  // covered: off the window

  // A second presentation from the same anchor is refused; a presented controller presents on.
  auto c = makeController("C", log);
  // A already presents B, so this call is refused and adds nothing to the log.
  a->presentViewController(c, false);
  EXPECT_EQ(a->presentedViewController(), b);
  // Over full screen, B stays on screen, so presenting C on B sends B no disappearance events.
  c->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
  b->presentViewController(c, false);
  EXPECT_EQ(take(), (EventLog{"C.viewDidLoad", "C.willAppear", "C.didAppear"}));  // B stays

  // Dismissing from the bottom takes the whole chain; walking up finds the top.
  std::shared_ptr<ViewController> top = a;
  while (top->presentedViewController()) top = top->presentedViewController();
  EXPECT_EQ(top, c);
  top.reset();
  bool dismissed = false;
  // Dismissing from the bottom of the chain removes B and C together; the will events come at once
  // and A's view goes back on the window.
  a->dismissViewControllerAnimated(true, [&] { dismissed = true; });
  EXPECT_EQ(take(), (EventLog{"B.willDisappear", "C.willDisappear", "A.willAppear"}));
  EXPECT_EQ(a->view()->superview(), window);
  EXPECT_TRUE(c->isBeingDismissed());
  // After 0.4 s the did events and the completion have run, the presentation links are cleared
  // both ways, and the window holds one subview.
  tvltest::settle(*clock, 0.4);
  EXPECT_EQ(take(), (EventLog{"B.didDisappear", "C.didDisappear", "A.didAppear"}));
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(b->presentingViewController(), nullptr);
  EXPECT_EQ(window->subviews().size(), 1u);

  // Once dismissed, nothing else holds B or C, so dropping the test's references frees them.
  std::weak_ptr<ViewController> weakB = b, weakC = c;
  b.reset();
  c.reset();
  EXPECT_TRUE(weakB.expired());
  EXPECT_TRUE(weakC.expired());
}

TEST_F(ViewControllerTest, PresentedControllerDismissesItselfAndRefusalsAreQuiet) {
  auto a = makeController("A", log);
  auto offscreen = makeController("X", log);
  auto b = makeController("B", log);
  bool called = false;
  // X's view is in no window, so the present does nothing: there is no completion and no link.
  offscreen->presentViewController(b, false, [&] { called = true; });  // not in a window
  EXPECT_FALSE(called);
  EXPECT_EQ(offscreen->presentedViewController(), nullptr);

  window->setRootViewController(a);
  window->makeKeyAndVisible();
  // B was refused earlier and can now be presented from A.
  a->presentViewController(b, false);
  take();
  // An unanimated dismissal runs the completion within the call, and the events come in will,
  // will, did, did order.
  b->dismissViewControllerAnimated(false, [&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_EQ(take(), (EventLog{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
  // Nothing to dismiss: no call.
  called = false;
  a->dismissViewControllerAnimated(false, [&] { called = true; });
  EXPECT_FALSE(called);
}

// The way the application's root screen shows its tabs: another controller's view added as a
// plain subview, without containment. It follows its view, and a full-screen presentation from
// it puts its view back where it was.
TEST_F(ViewControllerTest, EmbeddedControllerFollowsItsViewAndGetsItBackInPlace) {
  auto root = makeController("R", log);
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  auto cover = std::make_shared<View>();
  root->view()->addSubview(cover);
  auto embedded = makeController("T", log);
  // Inserted at index 0, below the cover view. It appears because the root is on screen.
  root->view()->insertSubview(embedded->view(), 0);
  take();
  EXPECT_TRUE(embedded->isAppeared());

  auto b = makeController("B", log);
  // Presenting takes the embedded view off the root while the root stays appeared.
  embedded->presentViewController(b, false);
  EXPECT_EQ(embedded->view()->superview(), nullptr);
  EXPECT_TRUE(root->isAppeared());  // not the presenting one
  embedded->dismissViewControllerAnimated(false);
  // Dismissal puts the view back under the same superview at index 0, below the cover.
  EXPECT_EQ(embedded->view()->superview(), root->view());
  EXPECT_EQ(root->view()->subviews().front(), embedded->view());
  EXPECT_EQ(take(), (EventLog{"B.viewDidLoad", "T.willDisappear", "B.willAppear", "T.didDisappear",
                              "B.didAppear", "B.willDisappear", "T.willAppear", "B.didDisappear",
                              "T.didAppear"}));
}

TEST_F(ViewControllerTest, StatusBarFollowsTheControllerInCharge) {
  auto a = makeController("A", log);
  window->setRootViewController(a);
  window->makeKeyAndVisible();
  Application& app = Application::sharedApplication();
  // The bar reads the controller's field on the update; a hidden bar has an empty frame.
  a->statusBarHidden = true;
  a->setNeedsStatusBarAppearanceUpdate();
  EXPECT_TRUE(app.isStatusBarHidden());
  EXPECT_EQ(app.statusBarFrame(), Rect());

  auto b = makeController("B", log);
  b->statusBarStyle = StatusBarStyle::LightContent;
  // The presented controller now decides: its style applies, and the visible bar is 375x20.
  a->presentViewController(b, false);
  b->setNeedsStatusBarAppearanceUpdate();
  EXPECT_FALSE(app.isStatusBarHidden());
  EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent);
  EXPECT_EQ(app.statusBarFrame(), Rect(0, 0, 375, 20));
  // The application's own switch is the last word until the next update.
  app.setStatusBarHidden(true);
  EXPECT_TRUE(app.isStatusBarHidden());
}

}  // namespace
}  // namespace ui
