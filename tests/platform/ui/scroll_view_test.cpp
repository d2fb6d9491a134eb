/*
 * Exercises a scroll view through simulated drags, wheel steps and direct calls, watching it
 * through a recording delegate and an observer. Each test starts from the fixture: a 375×600
 * scroll view with 2000 points of content inside a 375×667 root, with a Recorder as its delegate.
 * Tests that need a release speed install a manual clock and give the drag helper a duration.
 * Without a clock, a drag carries no speed.
 */
#include "platform/ui/lists/scroll_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/driving/ui/lists.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace ui {
namespace {

// Records the delegate calls that matter, with the offset at the time.
class Recorder : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(const std::shared_ptr<ScrollView>& s) override {
    offsets.push_back(s->contentOffset());
  }
  void scrollViewWillBeginDragging(const std::shared_ptr<ScrollView>&) override {
    calls.push_back("willBeginDragging");
  }
  void scrollViewWillEndDragging(const std::shared_ptr<ScrollView>&, Point velocity,
                                 Point* target) override {
    calls.push_back("willEndDragging");
    lastVelocity = velocity;
    // When set, this overrides where the content comes to rest. The pointer is the scroll view's
    // own target, written in place.
    if (moveTarget) *target = *moveTarget;
  }
  void scrollViewDidEndDragging(const std::shared_ptr<ScrollView>&, bool decelerate) override {
    calls.push_back(decelerate ? "didEndDragging:decelerate" : "didEndDragging");
  }
  void scrollViewDidEndDecelerating(const std::shared_ptr<ScrollView>& s) override {
    calls.push_back("didEndDecelerating");
    restedAt = s->contentOffset();
  }
  void scrollViewDidEndScrollingAnimation(const std::shared_ptr<ScrollView>&) override {
    calls.push_back("didEndScrollingAnimation");
  }
  // An empty optional gives no answer, and the test then sees the scroll view's default choice.
  std::optional<bool> scrollViewShouldScrollToTop(const std::shared_ptr<ScrollView>&) override {
    return allowTop;
  }
  void scrollViewDidScrollToTop(const std::shared_ptr<ScrollView>&) override {
    calls.push_back("didScrollToTop");
  }
  // Null until a test assigns it. Without it, zoom requests leave the scale at 1.
  std::shared_ptr<View> viewForZoomingInScrollView(const std::shared_ptr<ScrollView>&) override {
    return zoomView;
  }
  void scrollViewDidZoom(const std::shared_ptr<ScrollView>& s) override {
    zooms.push_back(s->zoomScale());
  }

  std::vector<std::string> calls;
  std::vector<Point> offsets;
  std::vector<double> zooms;
  Point lastVelocity;
  Point restedAt;
  // moveTarget and allowTop start empty, so the recorder changes nothing unless a test asks.
  std::optional<Point> moveTarget;
  std::optional<bool> allowTop;
  std::shared_ptr<View> zoomView;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<View>(Rect{0, 0, 375, 667});
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 600});
    // 2000 points of content in 600 points of height gives a maximum offset of 1400.
    scroll->setContentSize({375, 2000});
    root->addSubview(scroll);
    recorder = std::make_shared<Recorder>();
    scroll->setDelegate(recorder);
  }

  std::shared_ptr<View> root;
  std::shared_ptr<ScrollView> scroll;
  std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndRestsWhereItWasDragged) {
  // Moving the finger up by 250 moves the offset down by 250. Without a clock the release carries
  // no speed, so the drag ends without deceleration.
  driving::dragScrollView(scroll, {0, -250});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 250}));
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging"}));
  // Every move was heard, ending at the final offset.
  ASSERT_FALSE(recorder->offsets.empty());
  EXPECT_EQ(recorder->offsets.back(), (Point{0, 250}));
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, PullingPastAnEdgeSpringsBackUnlessBouncingIsOff) {
  driving::Drag drag(scroll);
  drag.moveBy({0, 120});
  // The offset follows the finger one to one, even past the top edge.
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -120}));
  EXPECT_TRUE(scroll->isDragging());
  drag.end();
  // Releasing springs back to the minimum, and this is reported as the end of deceleration.
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");

  scroll->setBounces(false);
  driving::Drag again(scroll);
  again.moveBy({0, 120});
  // With bouncing off, the offset stays clamped to 0 through 1400 while dragging.
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  again.moveBy({0, -5000});
  EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());
  EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 1400}));
}

TEST_F(ScrollViewTest, InsetsWidenTheRestingRange) {
  scroll->setContentInset({64, 0, 49, 0});
  EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -64}));
  // With insets of 64 at the top and 49 at the bottom, the range is −64 to 2000 + 49 − 600 = 1449.
  EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 2000 + 49 - 600}));
  scroll->setContentOffset({0, -64});
  // Pulling down 30 past −64 springs back to −64, not to 0.
  driving::dragScrollView(scroll, {0, 30});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -64}));
}

TEST_F(ScrollViewTest, ReleasedSpeedCarriesTheContentOnWithinTheEdges) {
  auto clockPtr = base::testing::installManualClock();
  base::ManualClock& clock = *clockPtr;
  // 200 points in 0.2 s: 1000 points per second upwards when the finger lifts.
  driving::dragScrollView(scroll, {0, -200}, &clock, 0.2);
  EXPECT_NEAR(recorder->lastVelocity.y, 1.0, 1e-6);  // points per millisecond
  // Deceleration carries the content on by the release speed times 0.499 s: 200 + 1000 × 0.499 =
  // 699.
  EXPECT_NEAR(scroll->contentOffset().y, 200 + 1000 * 0.499, 1e-6);
  EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");

  // 1000 points in 0.1 s projects far past 1400, so the offset stops at the maximum.
  driving::dragScrollView(scroll, {0, -1000}, &clock, 0.1);
  EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());
}

TEST_F(ScrollViewTest, TheDelegateMayMoveTheRestingOffset) {
  // The delegate's target replaces the speedless rest at 100, and the content moves there.
  recorder->moveTarget = Point{0, 500};
  driving::dragScrollView(scroll, {0, -100});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 500}));
  EXPECT_EQ(recorder->restedAt, (Point{0, 500}));
}

TEST_F(ScrollViewTest, PagingRestsOnPages) {
  // Pages are 300 wide and the content 900 wide, so the resting offsets are 0, 300 and 600.
  scroll->setFrame({0, 0, 300, 600});
  scroll->setContentSize({900, 600});
  scroll->setPagingEnabled(true);
  struct Case {
    double drag;
    double clockSeconds;  // 0: no speed
    double expected;
  } cases[] = {
      {-180, 0, 300},     // past half a page
      {-100, 0, 300},     // short of half: back to where it started
      {-100, 0.05, 600},  // a quick flick turns the page anyway
      {-400, 0, 600},     // the last page stops it
      {250, 0, 300},
  };
  auto clockPtr = base::testing::installManualClock();
  base::ManualClock& clock = *clockPtr;
  // The cases run in order, each starting where the previous one rested. 180 rests at 300; 400
  // goes back to 300; a 100-point flick in 0.05 s from 300 reaches 600; 1000 stops at 600; and 350
  // rests at 300.
  for (const Case& c : cases) {
    driving::dragScrollView(scroll, {c.drag, 0}, c.clockSeconds > 0 ? &clock : nullptr,
                            c.clockSeconds);
    EXPECT_EQ(scroll->contentOffset().x, c.expected) << "drag " << c.drag;
    EXPECT_EQ(scroll->contentOffset().y, 0);
  }
}

TEST_F(ScrollViewTest, NestedScrollViewsTakeTheDragsOfTheirAxis) {
  // A horizontal pager holding a vertical list on its first page.
  auto pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 600});
  pager->setContentSize({750, 600});
  pager->setPagingEnabled(true);
  auto list = std::make_shared<ScrollView>(Rect{0, 0, 375, 600});
  list->setContentSize({375, 3000});
  pager->addSubview(list);
  root->addSubview(pager);

  // A vertical drag stays in the list.
  driving::dragScrollView(list, {0, -300});
  EXPECT_EQ(list->contentOffset(), (Point{0, 300}));
  EXPECT_EQ(pager->contentOffset(), (Point{0, 0}));

  // A horizontal drag on the list moves the pager instead. 250 points is past half of a 375-point
  // page (187.5), so the pager rests at 375 and the list keeps its offset.
  driving::dragScrollView(list, {-250, 0});
  EXPECT_EQ(pager->contentOffset(), (Point{375, 0}));
  EXPECT_EQ(list->contentOffset(), (Point{0, 300}));
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDrags) {
  scroll->setScrollEnabled(false);
  driving::dragScrollView(scroll, {0, -200});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // Not even willBeginDragging is reported.
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ScrollViewTest, TheMouseWheelMovesTheContentWithinTheEdges) {
  // Each wheel unit moves the offset by kWheelStep.
  scroll->scrollByWheel({0, 2});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 2 * ScrollView::kWheelStep}));
  scroll->scrollByWheel({3, -5});  // no room across: only down to the top
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  // 1000 steps overshoot and are clamped to the maximum of 1400.
  scroll->scrollByWheel({0, 1000});
  EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());
  EXPECT_TRUE(recorder->calls.empty());  // no drag
}

TEST_F(ScrollViewTest, AnimatedOffsetsEndAtOnce) {
  // Animated offsets take effect at once and report the end of the animation synchronously.
  scroll->setContentOffset({0, 300}, true);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"didEndScrollingAnimation"}));
  scroll->setContentOffset({0, 300}, true);  // nothing moves, nothing ends
  EXPECT_EQ(recorder->calls.size(), 1u);
  // To show the rect's bottom at 1600 in a 600-point view, the offset becomes 1600 − 600 = 1000.
  scroll->scrollRectToVisible({0, 1500, 10, 100}, false);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 1000}));
}

TEST_F(ScrollViewTest, StatusBarTapScrollsTheOnlyScrollsToTopView) {
  scroll->setContentInset({64, 0, 0, 0});
  // With a top inset of 64, the top that a status bar tap scrolls to is −64.
  scroll->setContentOffset({0, 500});
  EXPECT_TRUE(scrollToTopForStatusBarTap(*root));
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -64}));
  EXPECT_EQ(recorder->calls.back(), "didScrollToTop");

  scroll->setContentOffset({0, 500});
  // A false from the delegate refuses the scroll, and the call itself returns false.
  recorder->allowTop = false;
  EXPECT_FALSE(scrollToTopForStatusBarTap(*root));
  recorder->allowTop.reset();

  // Two candidates: the phone scrolls neither.
  auto other = std::make_shared<ScrollView>(Rect{0, 600, 375, 67});
  root->addSubview(other);
  EXPECT_FALSE(scrollToTopForStatusBarTap(*root));
  other->setScrollsToTop(false);
  // With scrollsToTop off, the other view is no longer a candidate, so the first one scrolls
  // again.
  EXPECT_TRUE(scrollToTopForStatusBarTap(*root));
}

TEST_F(ScrollViewTest, ZoomScalesTheDelegatesViewWithinTheLimits) {
  auto image = std::make_shared<View>(Rect{0, 0, 375, 300});
  scroll->addSubview(image);
  scroll->setMinimumZoomScale(0.5);
  scroll->setMaximumZoomScale(3);

  // Without a view to zoom, the scale stays 1 and no didZoom call is recorded.
  scroll->setZoomScale(2);  // no zoom view yet
  EXPECT_EQ(scroll->zoomScale(), 1);

  recorder->zoomView = image;
  scroll->setZoomScale(2, true);
  EXPECT_EQ(scroll->zoomScale(), 2);
  // The 375×300 view doubles to 750×600, and the content size follows it.
  EXPECT_EQ(image->frame(), (Rect{0, 0, 750, 600}));
  EXPECT_EQ(scroll->contentSize(), (Size{750, 600}));
  // Scales outside 0.5 to 3 are clamped, and each clamped set still reports didZoom with the
  // clamped value.
  scroll->setZoomScale(10);
  EXPECT_EQ(scroll->zoomScale(), 3);
  scroll->setZoomScale(0.1);
  EXPECT_EQ(scroll->zoomScale(), 0.5);
  EXPECT_EQ(recorder->zooms, (std::vector<double>{2, 3, 0.5}));
}

// The shape of a pull-to-refresh header: it watches the drag and, when the finger lifts far
// enough down, widens the top inset so the content rests below it.
class PullWatcher : public ScrollViewObserver {
 public:
  void scrollViewContentOffsetDidChange(ScrollView& s, Point) override {
    // Tracks the lowest offset reached, which is the farthest pull down.
    deepest = std::min(deepest, s.contentOffset().y);
  }
  void scrollViewPanStateDidChange(ScrollView& s, GestureRecognizerState state) override {
    states.push_back(state);
    // Released more than 54 points down: a 54-point top inset makes −54 the resting offset instead
    // of 0.
    if (state == GestureRecognizerState::Ended && s.contentOffset().y < -54) {
      s.setContentInset({54, 0, 0, 0});
    }
  }
  double deepest = 0;
  std::vector<GestureRecognizerState> states;
};

TEST_F(ScrollViewTest, ObserversSeeTheDragAndCanHoldTheContentDown) {
  auto watcher = std::make_shared<PullWatcher>();
  scroll->addScrollObserver(watcher);
  driving::dragScrollView(scroll, {0, 80});
  // An 80-point pull reaches −80, past the 54-point threshold, so the content rests at −54.
  EXPECT_EQ(watcher->deepest, -80);
  EXPECT_EQ(watcher->states.front(), GestureRecognizerState::Began);
  EXPECT_EQ(watcher->states.back(), GestureRecognizerState::Ended);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, -54}));

  // Removal is by raw pointer. After it, the watcher hears no more pan states.
  scroll->removeScrollObserver(watcher.get());
  size_t seen = watcher->states.size();
  driving::dragScrollView(scroll, {0, -20});
  EXPECT_EQ(watcher->states.size(), seen);
}

}  // namespace
}  // namespace ui
