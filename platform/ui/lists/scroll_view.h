// A view that shows part of a larger content and moves over it: the content offset is the
// bounds' origin. The user drags it through its pan recogniser (the content follows the finger
// point for point, past the edges too when it bounces); code sets the offset. When the finger
// lifts, the content comes to rest at once (deceleration and animated scrolling end at once
// here): on a page boundary when paging, inside the edges, or where the finger's speed carries
// it. Zooming scales the delegate's zoom view between the minimum and maximum scales.
//
// The delegate and observers are held weakly. Observers (refresh controls and the like) hear
// offset, size and inset changes and the pan's states without taking the delegate slot.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace ui {

class PanGestureRecognizer;
class ScrollView;

// Every operation is optional. Those that answer return nullopt (or null) when not implemented.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;

  // After every change of the content offset, by the user or by code.
  virtual void scrollViewDidScroll(const std::shared_ptr<ScrollView>& scrollView) {}
  virtual void scrollViewWillBeginDragging(const std::shared_ptr<ScrollView>& scrollView) {}
  // `targetContentOffset` is where the content will come to rest; the delegate may move it.
  virtual void scrollViewWillEndDragging(const std::shared_ptr<ScrollView>& scrollView,
                                         Point velocity, Point* targetContentOffset) {}
  virtual void scrollViewDidEndDragging(const std::shared_ptr<ScrollView>& scrollView,
                                        bool decelerate) {}
  virtual void scrollViewWillBeginDecelerating(const std::shared_ptr<ScrollView>& scrollView) {}
  virtual void scrollViewDidEndDecelerating(const std::shared_ptr<ScrollView>& scrollView) {}
  // After an animated setContentOffset or scrollRectToVisible that moved the content.
  virtual void scrollViewDidEndScrollingAnimation(const std::shared_ptr<ScrollView>& scrollView) {}
  // Default: true.
  virtual std::optional<bool> scrollViewShouldScrollToTop(
      const std::shared_ptr<ScrollView>& scrollView) {
    return std::nullopt;
  }
  virtual void scrollViewDidScrollToTop(const std::shared_ptr<ScrollView>& scrollView) {}
  // The subview that zooming scales; null (the default) means the scroll view does not zoom.
  virtual std::shared_ptr<View> viewForZoomingInScrollView(
      const std::shared_ptr<ScrollView>& scrollView) {
    return nullptr;
  }
  virtual void scrollViewWillBeginZooming(const std::shared_ptr<ScrollView>& scrollView,
                                          const std::shared_ptr<View>& view) {}
  virtual void scrollViewDidZoom(const std::shared_ptr<ScrollView>& scrollView) {}
  virtual void scrollViewDidEndZooming(const std::shared_ptr<ScrollView>& scrollView,
                                       const std::shared_ptr<View>& view, double scale) {}
};

// Watches a scroll view beside its delegate. Calls come after the change, before the delegate's.
class ScrollViewObserver {
 public:
  virtual ~ScrollViewObserver() = default;

  virtual void scrollViewContentOffsetDidChange(ScrollView& scrollView, Point oldOffset) {}
  virtual void scrollViewContentSizeDidChange(ScrollView& scrollView, Size oldSize) {}
  virtual void scrollViewContentInsetDidChange(ScrollView& scrollView, EdgeInsets oldInset) {}
  // The pan recogniser's state after each of its actions (Began, Changed, Ended, Cancelled).
  // On Ended it is called before the resting offset is chosen, so a change of the inset made
  // here counts.
  virtual void scrollViewPanStateDidChange(ScrollView& scrollView, GestureRecognizerState state) {}
  // The mouse wheel turned towards the top while the content rested there: to the wheel what a
  // pull past the top is to a finger. Heard at most once a spin of the wheel.
  virtual void scrollViewWheelDidPullPastTop(ScrollView& scrollView) {}
};

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  // --- Content.
  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  // Animated scrolling ends at once here; the delegate then hears
  // scrollViewDidEndScrollingAnimation when the offset moved.
  void setContentOffset(Point offset, bool animated);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& inset);
  // Scrolls the least needed to show `rect` (content coordinates), inside the edges.
  void scrollRectToVisible(const Rect& rect, bool animated);
  // The resting offsets: from (-inset.left, -inset.top) to the offset that shows the content's
  // far edges above the bottom and right insets (never less than the minimum).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;

  // --- Behaviour.
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  // When false a drag stops at the edges.
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  // Lets the user drag along an axis even when the content fits (with bounces on).
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  // Whether a tap on the status bar scrolls this view to the top (see scrollToTopForStatusBarTap).
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

  // --- Indicators. They are not drawn; the flags and flashes are kept for tests.
  bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
  EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const EdgeInsets& insets) { indicatorInsets_ = insets; }
  void flashScrollIndicators() { ++indicatorFlashes_; }
  int indicatorFlashCount() const { return indicatorFlashes_; }

  // --- The mouse wheel of a desktop window.
  // Points the content moves for one notch of the wheel.
  static constexpr double kWheelStep = 40;
  // Notches closer together than this (seconds) are one spin of the wheel.
  static constexpr double kWheelSpinPause = 0.3;
  // The wheel turned by `notches` along each axis, signed as the offset moves (a notch
  // towards the user is +1 in y): the content moves kWheelStep points a notch, within the
  // edges, along the axes the user may drag; turned up at the top, the observers hear a pull
  // (once a spin). Ignored while the user drags. Views that rest only at certain offsets
  // (picker wheels) move by their own steps and come to rest there.
  virtual void scrollByWheel(Point notches);

  // --- Dragging state.
  // Both true while the user drags the content.
  bool isTracking() const { return dragging_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

  // --- Zooming (through the delegate's viewForZoomingInScrollView).
  double minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(double scale);
  double maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(double scale);
  double zoomScale() const { return zoomScale_; }
  // Clamped to [minimum, maximum]. Scales the zoom view about its top left corner, puts it at
  // the content's origin and makes its scaled size the content size. Does nothing without a
  // zoom view. Animated zooming ends at once.
  void setZoomScale(double scale);
  void setZoomScale(double scale, bool animated);
  bool bouncesZoom() const { return bouncesZoom_; }
  void setBouncesZoom(bool bounces) { bouncesZoom_ = bounces; }
  bool isZooming() const { return zooming_; }

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void addScrollObserver(std::weak_ptr<ScrollViewObserver> observer);
  void removeScrollObserver(const ScrollViewObserver* observer);

  void setBounds(const Rect& bounds) override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  void didMoveToSuperview() override;

 protected:
  // After the content offset changed, before the observers and the delegate hear of it.
  // Lists lay out their visible rows here.
  virtual void contentOffsetDidChange(Point oldOffset) {}
  // Where the content comes to rest after a drag, before the delegate may move it. Default:
  // paging, the finger's speed and the edges, as described above.
  virtual Point restingOffsetAfterDrag(Point offset, Point velocity) const;
  // After the content came to rest following a drag (and the delegate heard of it).
  virtual void dragDidComeToRest() {}
  // The offset clamped between the minimum and maximum offsets.
  Point clampedOffset(Point offset) const;
  // The maximum offset were the content `content` big.
  Point maximumOffsetFor(Size content) const;
  // After a change that may have made the content shorter than `before` (rows removed or
  // reloaded): an offset the content reached before and no longer does comes back to the
  // maximum, so the view shows the content's far end rather than nothing, as the phone's lists
  // do. An offset the content still reaches, one past what it reached before (a header
  // scrolled out above a short list) and one a drag holds stay.
  void keepOffsetWithinShorterContent(Size before);
  // Where a list scrolls a row or item to: the edge of the area inside the content insets
  // that `target` (content coordinates) should sit at.
  enum class ScrollEdge { kNearest, kTop, kMiddle, kBottom };
  // Scrolls vertically so that `target` sits at `edge` (kNearest: the least move that shows
  // it whole, none when it shows already), within the offsets allowed.
  void scrollVerticallyToShow(const Rect& target, ScrollEdge edge, bool animated);
  // Whether the user may drag along an axis.
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  std::shared_ptr<ScrollView> sharedScrollView();

 private:
  template <class F>
  void notifyObservers(F&& f);
  void ensurePan();
  void handlePan(PanGestureRecognizer& pan);
  void endDrag(PanGestureRecognizer& pan);
  void applyZoom(double scale);

  Size contentSize_;
  EdgeInsets contentInset_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool scrollsToTop_ = true;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  EdgeInsets indicatorInsets_;
  int indicatorFlashes_ = 0;
  bool dragging_ = false;
  bool decelerating_ = false;
  std::optional<double> lastWheelNotch_;
  bool wheelPulledThisSpin_ = false;
  Point dragStartOffset_;
  double minimumZoomScale_ = 1;
  double maximumZoomScale_ = 1;
  double zoomScale_ = 1;
  bool bouncesZoom_ = true;
  bool zooming_ = false;
  std::shared_ptr<PanGestureRecognizer> pan_;
  bool panAttached_ = false;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
};

// A tap on the status bar: when exactly one visible scroll view under `root` has scrollsToTop
// on and its delegate agrees, scrolls it to its top (animated, ending at once) and tells the
// delegate. Returns whether a view scrolled.
bool scrollToTopForStatusBarTap(View& root);

}  // namespace ui
