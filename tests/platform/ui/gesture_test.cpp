/*
 * Tests gesture recognisers on a small view tree: a 375 x 667 root holding one 200 x 200 subview.
 * The fixture's add helper attaches each recogniser and registers it with GestureLog, which
 * records every action call as name:state in call order; each test drives synthetic touches and
 * compares that log. SetUp installs a manual clock, so anything timed (the double-tap wait, the
 * long press, pan velocity) moves only through settle or a driving helper given the clock. Rules
 * is a delegate whose empty optionals leave the recogniser's default in force, as the tests show
 * after each reset.
 */
#include "platform/ui/gestures/gesture_recognizer.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"
#include "platform/ui/gestures/swipe_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tests/support/settle.h"

namespace ui {
namespace {

// Records every action call as "<name>:<state>".
struct GestureLog {
  // Filled by the actions in the order the recognisers call them; tests clear it between phases.
  std::vector<std::string> entries;
  void watch(const std::shared_ptr<GestureRecognizer>& r, const std::string& name) {
    // The action captures this, so entries are appended to this log object for as long as the
    // recogniser can fire.
    r->addAction([this, name](const std::shared_ptr<GestureRecognizer>& g) {
      // Indexed by the state's integer value, so this order has to follow the declaration order of
      // the recogniser's state enum.
      static const char* kNames[] = {"possible", "began",     "changed",
                                     "ended",    "cancelled", "failed"};
      entries.push_back(name + ":" + kNames[static_cast<int>(g->state())]);
    });
  }
};

// Each answer can be set per test; the failure requirement is true only for the recogniser in
// waitFor, and otherwise left to the default.
class Rules : public GestureRecognizerDelegate {
 public:
  std::optional<bool> gestureRecognizerShouldBegin(
      const std::shared_ptr<GestureRecognizer>& g) override {
    return shouldBegin;
  }
  std::optional<bool> shouldRecognizeSimultaneouslyWithGestureRecognizer(
      const std::shared_ptr<GestureRecognizer>&,
      const std::shared_ptr<GestureRecognizer>&) override {
    return simultaneous;
  }
  std::optional<bool> shouldRequireFailureOfGestureRecognizer(
      const std::shared_ptr<GestureRecognizer>&,
      const std::shared_ptr<GestureRecognizer>& other) override {
    // An unset or expired waitFor locks to null, which never equals the live recogniser passed in,
    // so no requirement is added.
    if (other == waitFor.lock()) return true;
    return std::nullopt;
  }
  std::optional<bool> shouldBegin;
  std::optional<bool> simultaneous;
  // Held weakly, so the delegate does not extend the recogniser's lifetime.
  std::weak_ptr<GestureRecognizer> waitFor;
};

class GestureTest : public ::testing::Test {
 protected:
  // The subview spans root points 50 to 250 on each axis, so a touch at root (100, 100) lands
  // inside it at (50, 50).
  void SetUp() override {
    clock = base::testing::installManualClock();
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    view = std::make_shared<View>(Rect{50, 50, 200, 200});
    root->addSubview(view);
  }
  template <class T>
  std::shared_ptr<T> add(const std::string& name, std::shared_ptr<View> on = nullptr) {
    auto r = std::make_shared<T>();
    (on ? on : view)->addGestureRecognizer(r);
    log.watch(r, name);
    return r;
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<View> root, view;
  GestureLog log;
};

// The single tap requires the double tap to fail, so a lone tap reports nothing until the double
// tap gives up.
TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
  auto single = add<TapGestureRecognizer>("single");
  auto twice = add<TapGestureRecognizer>("double");
  twice->setNumberOfTapsRequired(2);
  single->requireGestureRecognizerToFail(twice);

  driving::tap(root, {100, 100});
  EXPECT_TRUE(log.entries.empty()) << "the single tap waits";
  // Settling 0.36 s lets the double tap time out and fail, and only then does the single tap end.
  tvltest::settle(*clock, 0.36);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"single:ended"}));

  log.entries.clear();
  // With two taps the double tap ends, and the waiting single tap never reports anything.
  driving::tap(root, {100, 100}, 2);
  tvltest::settle(*clock, 1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"double:ended"}));
}

TEST_F(GestureTest, DelegateDecidesBeginSimultaneityAndFailureRequirements) {
  auto rules = std::make_shared<Rules>();
  // The outer pan sits on root and the inner one on the subview; a drag from (100, 100) is inside
  // both.
  auto outer = add<PanGestureRecognizer>("outer", root);
  auto inner = add<PanGestureRecognizer>("inner");

  // By default the first to recognise wins: the inner pan is asked first.
  driving::pan(root, {100, 100}, {200, 100}, 4);
  EXPECT_EQ(log.entries.front(), "inner:began");
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "outer:began"), 0);

  log.entries.clear();
  inner->setDelegate(rules);
  // Allowing simultaneous recognition lets both pans begin, once each.
  rules->simultaneous = true;
  driving::pan(root, {100, 100}, {200, 100}, 4);
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "outer:began"), 1);
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "inner:began"), 1);

  log.entries.clear();
  rules->simultaneous.reset();
  // The inner pan is refused at begin, so the outer pan takes the drag instead.
  rules->shouldBegin = false;
  driving::pan(root, {100, 100}, {200, 100}, 4);
  EXPECT_EQ(log.entries.front(), "outer:began") << "the inner pan may not begin";

  // The back-swipe rule: the inner pan waits for the edge pan, which fails away from the edge.
  log.entries.clear();
  rules->shouldBegin.reset();
  // Added to root and limited to the left edge.
  auto edge = add<ScreenEdgePanGestureRecognizer>("edge", root);
  edge->setEdges(RectEdgeLeft);
  rules->waitFor = edge;
  // With the outer pan out of the way, only the inner pan and the edge pan compete for the drag.
  outer->setEnabled(false);
  // Moving the subview to x 0 puts a touch at x 5 inside it; the 250-point width keeps (200, 100)
  // inside as well.
  view->setFrame({0, 50, 250, 200});
  // Starting 60 points from the edge, the edge pan fails, which releases the inner pan that was
  // waiting for it.
  driving::pan(root, {60, 100}, {200, 100}, 4);
  EXPECT_EQ(log.entries.front(), "inner:began");
  log.entries.clear();
  // Starting 5 points from the edge, the edge pan begins, so the failure the inner pan waits for
  // never comes.
  driving::pan(root, {5, 100}, {200, 100}, 4);
  EXPECT_EQ(log.entries.front(), "edge:began");
  EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "inner:began"), 0);
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationAndFailsWhenLiftedEarly) {
  auto press = add<LongPressGestureRecognizer>("press");
  // Held 0.3 s, the press is lifted before the recogniser's duration and reports nothing.
  driving::longPress(root, {100, 100}, *clock, 0.3);
  EXPECT_TRUE(log.entries.empty());
  driving::longPress(root, {100, 100}, *clock, 0.6);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"press:began", "press:ended"}));
}

// The subview is scaled 2x, so translation in its own coordinates is half the screen distance,
// while velocity with a null view is measured in the base coordinates.
TEST_F(GestureTest, PanReportsTranslationAndVelocityInAView) {
  auto pan = add<PanGestureRecognizer>("pan");
  std::vector<Point> translations;
  Point velocity;
  // Runs after the logging action added by add, on every state change of the pan.
  pan->addAction([&](const std::shared_ptr<GestureRecognizer>&) {
    translations.push_back(pan->translationInView(view.get()));
    velocity = pan->velocityInView(nullptr);
  });
  view->setTransform(AffineTransform::makeScale(2, 2));
  // A 40-point upward drag over 0.4 s of manual clock gives -40 / 0.4 = -100 points per second.
  driving::pan(root, {150, 150}, {150, 110}, 4, clock.get(), 0.4);
  ASSERT_FALSE(translations.empty());
  EXPECT_EQ(translations.back(), (Point{0, -20})) << "40 points on screen, 20 in the view";
  EXPECT_NEAR(velocity.y, -100, 1e-6);
  EXPECT_EQ(log.entries.back(), "pan:ended");
}

// The first drag goes up from y 200 to y 100; the second goes right and must not be recognised.
TEST_F(GestureTest, SwipeUpRecognisesOnlyItsDirection) {
  auto swipe = add<SwipeGestureRecognizer>("swipe");
  swipe->setDirection(SwipeGestureRecognizerDirectionUp);
  driving::pan(root, {150, 200}, {150, 100});
  driving::pan(root, {100, 150}, {200, 150});
  EXPECT_EQ(log.entries, (std::vector<std::string>{"swipe:ended"}));
}

// Appends b, e or c for each began, ended or cancelled delivery, so a test can read the order of
// touch calls.
class TouchLog : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet&, const Event*) override { log += "b"; }
  void touchesEnded(const TouchSet&, const Event*) override { log += "e"; }
  void touchesCancelled(const TouchSet&, const Event*) override { log += "c"; }
  std::string log;
};

// Root (60, 60) is subview point (10, 10), inside the target; once the tap is recognised, the
// target's touches end as cancelled instead of ended: bc.
TEST_F(GestureTest, RecognisedTapCancelsTheViewsTouchesButNotAButtonsTap) {
  auto target = std::make_shared<TouchLog>(Rect{0, 0, 100, 100});
  view->addSubview(target);
  add<TapGestureRecognizer>("tap");
  driving::tap(root, {60, 60});
  EXPECT_EQ(target->log, "bc");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"tap:ended"}));

  log.entries.clear();
  auto button = Button::buttonWithType(ButtonType::Custom);
  // Lies inside the subview, which carries the tap recogniser added above.
  button->setFrame({100, 100, 50, 50});
  view->addSubview(button);
  int clicks = 0;
  button->addAction([&](const std::shared_ptr<Control>&) { ++clicks; }, ControlEventTouchUpInside);
  // The button's touch-up-inside fires once, and the subview's tap recogniser logs nothing.
  driving::tapView(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.entries.empty()) << "the button keeps its single tap";
}

}  // namespace
}  // namespace ui
