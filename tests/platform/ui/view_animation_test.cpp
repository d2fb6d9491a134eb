/*
 * Tests view and layer animation against a manual clock. Once an animation block runs, the view
 * reports its new model values straight away, while presentationOf reports what is drawn at the
 * clock's current time. Each test moves time forward with tvltest::settle and then reads
 * presentation values, completion callbacks or delegate stops. The cases cover linear, eased,
 * delayed and spring curves, keyframes, switching animations off, layer keyframe and basic
 * animations, and an activity indicator whose drawing changes with the clock.
 */
#include "platform/ui/views/view_animation.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/views/layer_animation.h"
#include "platform/ui/views/view.h"
#include "tests/support/settle.h"

namespace ui {
namespace {

class ViewAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before any animation starts, so time only moves when a test
    // calls settle.
    clock = base::testing::installManualClock();
    // A 100x100 view at the origin starts with center (50, 50) and alpha 1, which the tests use as
    // starting values.
    view = std::make_shared<View>(Rect{0, 0, 100, 100});
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<View> view;
};

TEST_F(ViewAnimationTest, ModelChangesAtOnceWhileTheScreenMovesAndCompletionWaits) {
  std::vector<bool> done;
  View::animateWithDuration(
      0.3, 0, ViewAnimationOptionCurveLinear,
      [&] {
        view->setFrame({100, 0, 100, 100});
        view->setAlpha(0.5);
      },
      [&](bool finished) { done.push_back(finished); });
  // The model holds the final values before any time has passed.
  EXPECT_EQ(view->frame(), Rect(100, 0, 100, 100));
  EXPECT_EQ(view->alpha(), 0.5);
  EXPECT_TRUE(hasRunningAnimations(*view));

  tvltest::settle(*clock, 0.15);
  // Half of the 0.3 s duration, so alpha is half way from 1 to 0.5, which is 0.75, and the
  // completion has not run yet.
  ViewPresentation half = presentationOf(*view);
  EXPECT_NEAR(half.center.x, 100, 1e-6);  // from 50 to 150, linear
  EXPECT_NEAR(half.alpha, 0.75, 1e-6);
  EXPECT_TRUE(done.empty());

  // The second half ends the animation: the completion runs once with true and the presentation
  // lands on the model value.
  tvltest::settle(*clock, 0.15);
  EXPECT_EQ(done, std::vector<bool>{true});
  EXPECT_FALSE(hasRunningAnimations(*view));
  EXPECT_EQ(presentationOf(*view).center.x, 150);
}

TEST_F(ViewAnimationTest, DelayCurvesAndBeginFromCurrentState) {
  // Duration 1 s after a 0.5 s delay, with ease-in. At 0.4 s nothing has moved. At 1.0 s the
  // animation is half done, and ease-in sits below the linear midpoint of 100.
  View::animateWithDuration(
      1.0, 0.5, ViewAnimationOptionCurveEaseIn,
      [&] {
        view->setCenter({150, 50});
      },
      nullptr);
  tvltest::settle(*clock, 0.4);
  EXPECT_EQ(presentationOf(*view).center.x, 50);  // still waiting for the delay
  tvltest::settle(*clock, 0.6);                   // half-way through: ease-in lags behind
  double x = presentationOf(*view).center.x;
  EXPECT_GT(x, 50);
  EXPECT_LT(x, 100);

  // From the screen's position, not from the old model value.
  View::animateWithDuration(
      1.0, 0, ViewAnimationOptionBeginFromCurrentState,
      [&] {
        view->setCenter({0, 50});
      },
      nullptr);
  // The new animation starts from the drawn x, so the presentation right after the call is
  // unchanged.
  EXPECT_NEAR(presentationOf(*view).center.x, x, 1e-9);
  // Without the option the new animation starts from the last model value.
  View::animateWithDuration(
      1.0, 0, ViewAnimationOptionCurveLinear,
      [&] {
        view->setCenter({100, 50});
      },
      nullptr);
  // Here 0 is the center set by the previous block, not the drawn position.
  EXPECT_EQ(presentationOf(*view).center.x, 0);

  // A plain change stops what runs on that property.
  view->setCenter({7, 50});
  EXPECT_EQ(presentationOf(*view).center.x, 7);
}

TEST_F(ViewAnimationTest, SpringOvershootsAndSettles) {
  // This overload takes spring values; with these numbers the motion passes the target before it
  // rests.
  View::animateWithDuration(
      1.0, 0, 0.3, 0, 0,
      [&] {
        view->setCenter({150, 50});
      },
      nullptr);
  double highest = 0;
  // Twenty steps of 0.05 s cover the 1 s duration and keep the highest x seen.
  for (int i = 0; i < 20; ++i) {
    tvltest::settle(*clock, 0.05);
    highest = std::max(highest, presentationOf(*view).center.x);
  }
  tvltest::settle(*clock, 0.01);  // past the end, whatever the rounding of the steps
  EXPECT_GT(highest, 150);
  EXPECT_EQ(presentationOf(*view).center.x, 150);
}

TEST_F(ViewAnimationTest, KeyframesPlayOneAfterAnother) {
  bool done = false;
  // The first half fades alpha from 1 to 0 and the second half goes from 0 to 0.8. The model takes
  // the last keyframe's value at once.
  View::animateKeyframesWithDuration(
      1.0, 0, 0,
      [&] {
        View::addKeyframeWithRelativeStartTime(0, 0.5, [&] { view->setAlpha(0); });
        View::addKeyframeWithRelativeStartTime(0.5, 0.5, [&] { view->setAlpha(0.8); });
      },
      [&](bool) { done = true; });
  EXPECT_EQ(view->alpha(), 0.8);
  // At 0.25 s the first keyframe is half done, so 0.5. At 0.75 s the second is half done, so 0.4.
  tvltest::settle(*clock, 0.25);
  EXPECT_NEAR(presentationOf(*view).alpha, 0.5, 1e-6);
  tvltest::settle(*clock, 0.5);
  EXPECT_NEAR(presentationOf(*view).alpha, 0.4, 1e-6);
  tvltest::settle(*clock, 0.25);
  EXPECT_TRUE(done);
}

TEST_F(ViewAnimationTest, SwitchedOffAnimationsEndOnTheNextTurn) {
  // With animations off, changes apply with no running animation, and the 5 s duration and 2 s
  // delay are ignored. The completion is not called inside the call; it waits for the next run
  // loop turn.
  View::setAnimationsEnabled(false);
  bool done = false;
  View::animateWithDuration(
      5, 2, 0, [&] { view->setAlpha(0); }, [&](bool finished) { done = finished; });
  EXPECT_FALSE(hasRunningAnimations(*view));
  EXPECT_FALSE(done);
  base::RunLoop::main().runPending();
  EXPECT_TRUE(done);
  // The switch is set through a static call, so it is turned back on before the rest of the test.
  View::setAnimationsEnabled(true);

  // performWithoutAnimation inside a block keeps its changes out of the animation.
  View::animateWithDuration(1, [&] { View::performWithoutAnimation([&] { view->setAlpha(1); }); });
  EXPECT_FALSE(hasRunningAnimations(*view));
}

TEST_F(ViewAnimationTest, LayerKeyframeAnimationChangesOnlyWhatIsDrawn) {
  // Records the finished flag of each stop, in order.
  struct Delegate : AnimationDelegate {
    std::vector<bool> stops;
    void animationDidStop(const std::shared_ptr<Animation>&, bool finished) override {
      stops.push_back(finished);
    }
  };
  auto delegate = std::make_shared<Delegate>();
  auto pop = KeyframeAnimation::animationWithKeyPath("transform.scale");
  // Four values spread over 0.3 s. At time zero the presentation shows 1.2, and at 0.2 s it
  // reaches 0.8.
  pop->setValues({1.2, 1.0, 0.8, 1.0});
  pop->setDuration(0.3);
  pop->setDelegate(delegate);
  view->layer().addAnimation(pop, "pop");
  EXPECT_EQ(view->layer().animationKeys(), std::vector<std::string>{"pop"});
  EXPECT_NEAR(presentationOf(*view).transform.a, 1.2, 1e-9);
  tvltest::settle(*clock, 0.2);  // two thirds: at the third value
  EXPECT_NEAR(presentationOf(*view).transform.a, 0.8, 1e-9);
  // The layer animation changes only the drawn transform; the model transform stays identity.
  EXPECT_TRUE(view->transform().isIdentity());
  // At the full duration the animation is removed from the layer and the delegate is told it
  // finished.
  tvltest::settle(*clock, 0.1);
  EXPECT_TRUE(view->layer().animationKeys().empty());
  EXPECT_EQ(delegate->stops, std::vector<bool>{true});

  // With only a from value, the drawn opacity jumps to 0 at once. Removing the animation reports
  // finished false on the next run loop turn, and the drawing goes back to the model alpha of 1.
  auto fade = BasicAnimation::animationWithKeyPath("opacity");
  fade->setFromValue(0.0);
  fade->setDelegate(delegate);
  view->layer().addAnimation(fade, "fade");
  EXPECT_EQ(presentationOf(*view).alpha, 0);
  view->layer().removeAllAnimations();
  base::RunLoop::main().runPending();
  EXPECT_EQ(delegate->stops, (std::vector<bool>{true, false}));
  EXPECT_EQ(presentationOf(*view).alpha, 1);
}

TEST_F(ViewAnimationTest, ActivityIndicatorSpinsOnTheClockAndHidesWhenStopped) {
  // The WhiteLarge style gives 37x37 bounds, and the indicator stays hidden until it is started.
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  EXPECT_EQ(spinner->bounds().size, (Size{37, 37}));
  EXPECT_TRUE(spinner->isHidden());
  spinner->setColor(Color::blackColor());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  // Two renders at scale 1, 0.25 s apart, give different PNG bytes, so the drawing follows the
  // clock.
  auto first = Renderer::renderView(*spinner, 1);
  tvltest::settle(*clock, 0.25);  // three spokes on
  auto later = Renderer::renderView(*spinner, 1);
  ASSERT_TRUE(first && later);
  EXPECT_NE(first->pngData(), later->pngData());
  // Stopping hides the indicator; turning off hidesWhenStopped shows it again while it stays
  // stopped.
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
}

}  // namespace
}  // namespace ui
