/*
 * Scrolls content by moving its bounds origin, the content offset, and reports each move to the
 * subclass hook, the observers and the delegate, in that order. Content size and insets set the
 * range the offset may take. A drag follows the pan recognizer from the offset the drag began at.
 * On release the content jumps straight to a resting offset (carried by the speed, snapped to
 * pages, or sprung back inside the edges) with no animation. The mouse wheel moves a fixed step
 * per notch, zooming scales the delegate's view and sizes the content to it, and a status-bar tap
 * scrolls the single scroll view that accepts it to the top.
 */
#include "platform/ui/lists/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace ui {
namespace {

// How far (in seconds of its speed) a released drag carries the content: the distance a
// deceleration of 0.998 per millisecond covers, v * 0.998 / (1 - 0.998) / 1000.
constexpr double kCarrySeconds = 0.499;
// A release faster than this (points per second) turns a page even short of half way.
constexpr double kPageFlickSpeed = 300;

bool closeEnough(Point a, Point b) {
  // A per-axis tolerance that decides whether an offset counts as a move, for the animated-scroll
  // and deceleration callbacks.
  return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

}  // namespace

ScrollView::ScrollView() : ScrollView(Rect()) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
}

ScrollView::~ScrollView() = default;

std::shared_ptr<ScrollView> ScrollView::sharedScrollView() {
  return std::static_pointer_cast<ScrollView>(sharedView());
}

template <class F>
void ScrollView::notifyObservers(F&& f) {
  // Iterates over a copy, so observers that add or remove observers in their callback do not
  // disturb the loop; expired ones are skipped.
  auto observers = observers_;
  for (const auto& weak : observers) {
    if (auto observer = weak.lock()) f(*observer);
  }
}

void ScrollView::addScrollObserver(std::weak_ptr<ScrollViewObserver> observer) {
  auto target = observer.lock();
  if (!target) return;
  // Removing the same object first keeps one entry per observer and moves it to the end; expired
  // entries are pruned along the way.
  removeScrollObserver(target.get());
  observers_.push_back(std::move(observer));
}

void ScrollView::removeScrollObserver(const ScrollViewObserver* observer) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [observer](const std::weak_ptr<ScrollViewObserver>& w) {
                                    auto o = w.lock();
                                    return !o || o.get() == observer;
                                  }),
                   observers_.end());
}

// --- Content ---

void ScrollView::setBounds(const Rect& bounds) {
  Point old = this->bounds().origin;
  View::setBounds(bounds);
  // Only a new origin counts as a scroll; a size change alone reports nothing.
  if (old == bounds.origin) return;
  // Held across the callbacks so the view outlives any of them dropping it; without a shared
  // pointer the delegate is not told.
  std::shared_ptr<ScrollView> self = sharedScrollView();
  contentOffsetDidChange(old);
  notifyObservers([&](ScrollViewObserver& o) { o.scrollViewContentOffsetDidChange(*this, old); });
  if (auto d = delegate(); d && self) d->scrollViewDidScroll(self);
}

void ScrollView::setContentOffset(Point offset) {
  Rect b = bounds();
  // The offset is not clamped, so offsets past the edges stay as given.
  b.origin = offset;
  setBounds(b);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  bool moves = !closeEnough(offset, contentOffset());
  setContentOffset(offset);
  // Nothing animates: the offset is set at once, and the end-of-animation call comes only for an
  // animated call that actually moved.
  if (!animated || !moves) return;
  if (auto d = delegate()) {
    if (auto self = sharedScrollView()) d->scrollViewDidEndScrollingAnimation(self);
  }
}

void ScrollView::setContentSize(Size size) {
  // The offset is not touched here, even when the content shrinks below it.
  if (size == contentSize_) return;
  Size old = contentSize_;
  contentSize_ = size;
  notifyObservers([&](ScrollViewObserver& o) { o.scrollViewContentSizeDidChange(*this, old); });
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  if (inset == contentInset_) return;
  EdgeInsets old = contentInset_;
  contentInset_ = inset;
  notifyObservers([&](ScrollViewObserver& o) { o.scrollViewContentInsetDidChange(*this, old); });
}

Point ScrollView::minimumContentOffset() const {
  return Point{-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
  return maximumOffsetFor(contentSize_);
}

Point ScrollView::maximumOffsetFor(Size content) const {
  Point min = minimumContentOffset();
  Size size = bounds().size;
  // The offset that shows the content's far edge plus its inset, never below the minimum: 1000
  // points high in a 400-point view with no inset gives 600, while 300 points high gives the
  // minimum.
  return Point{
      std::max(min.x, content.width + contentInset_.right - size.width),
      std::max(min.y, content.height + contentInset_.bottom - size.height),
  };
}

Point ScrollView::clampedOffset(Point offset) const {
  Point min = minimumContentOffset(), max = maximumContentOffset();
  return Point{std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void ScrollView::keepOffsetWithinShorterContent(Size before) {
  // Left alone mid-drag, where the finger sets the offset.
  if (dragging_) return;
  Point offset = contentOffset(), reached = maximumOffsetFor(before), max = maximumContentOffset();
  // Past what the content reached before, the offset was set on purpose (a header scrolled out
  // above a short list) and stays.
  Point kept = offset;
  // Only pulls the offset back, never forward. Content shrinking from 1000 to 500 points in a
  // 400-point view moves an offset of 550, within the old reach of 600, to 100; an offset of 700
  // stays.
  if (offset.x <= reached.x) kept.x = std::min(offset.x, max.x);
  if (offset.y <= reached.y) kept.y = std::min(offset.y, max.y);
  if (kept != offset) setContentOffset(kept);
}

void ScrollView::scrollVerticallyToShow(const Rect& target, ScrollEdge edge, bool animated) {
  EdgeInsets inset = contentInset();
  // The height between the insets, which the target has to fit into.
  double visibleHeight = bounds().height() - inset.top - inset.bottom;
  Point offset = contentOffset();
  switch (edge) {
    case ScrollEdge::kNearest: {
      double topEdge = offset.y + inset.top, bottomEdge = topEdge + visibleHeight;
      // Moves only when the target sticks out. Its top is tested first, so a target above the top
      // is aligned by its top.
      if (target.minY() < topEdge) {
        offset.y = target.minY() - inset.top;
      } else if (target.maxY() > bottomEdge) {
        offset.y = target.maxY() - visibleHeight - inset.top;
      }
      break;
    }
    case ScrollEdge::kTop:
      offset.y = target.minY() - inset.top;
      break;
    case ScrollEdge::kMiddle:
      // A 40-point target at 500 in a 400-point view without insets has its middle at 520, giving
      // an offset of 520 - 200 = 320.
      offset.y = target.midY() - visibleHeight / 2 - inset.top;
      break;
    case ScrollEdge::kBottom:
      offset.y = target.maxY() - visibleHeight - inset.top;
      break;
  }
  setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Rect visible = bounds();
  Point offset = visible.origin;
  // Right and bottom are fixed first, then left and top, so a rect bigger than the view shows its
  // top-left corner. Insets are not counted here.
  if (rect.maxX() > visible.maxX()) offset.x += rect.maxX() - visible.maxX();
  if (rect.minX() < offset.x) offset.x = rect.minX();
  if (rect.maxY() > visible.maxY()) offset.y += rect.maxY() - visible.maxY();
  if (rect.minY() < offset.y) offset.y = rect.minY();
  setContentOffset(clampedOffset(offset), animated);
}

bool ScrollView::canScrollHorizontally() const {
  // Scrollable when the content plus insets overflows the view, or when bouncing is on and the
  // axis always bounces.
  if (contentSize_.width + contentInset_.left + contentInset_.right > bounds().width()) {
    return true;
  }
  return bounces_ && alwaysBounceHorizontal_;
}

bool ScrollView::canScrollVertically() const {
  if (contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height()) {
    return true;
  }
  return bounces_ && alwaysBounceVertical_;
}

// --- The mouse wheel ---

void ScrollView::scrollByWheel(Point notches) {
  if (!scrollEnabled_ || dragging_) return;
  double now = base::now();
  // Notches closer together than kWheelSpinPause form one spin; a longer pause starts a new one.
  if (!lastWheelNotch_ || now - *lastWheelNotch_ >= kWheelSpinPause) wheelPulledThisSpin_ = false;
  lastWheelNotch_ = now;
  Point offset = contentOffset();
  // Taken before moving: a notch toward the top while the offset is already at or above the
  // minimum.
  bool pulled = canScrollVertically() && notches.y < 0 && offset.y <= minimumContentOffset().y;
  if (canScrollHorizontally()) offset.x += notches.x * kWheelStep;
  if (canScrollVertically()) offset.y += notches.y * kWheelStep;
  // Clamped, so the wheel never pulls the content past its edges.
  setContentOffset(clampedOffset(offset));
  // The rest of a spin that loaded an earlier page scrolls through it; it does not load again.
  if (!pulled || wheelPulledThisSpin_) return;
  wheelPulledThisSpin_ = true;
  notifyObservers([&](ScrollViewObserver& o) { o.scrollViewWheelDidPullPastTop(*this); });
}

// --- Dragging ---

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  // The recognizer may not exist yet; ensurePan copies the flag when it makes one.
  if (pan_) pan_->setEnabled(enabled);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
  ensurePan();
  return pan_;
}

void ScrollView::ensurePan() {
  if (!pan_) {
    pan_ = std::make_shared<PanGestureRecognizer>();
    pan_->setEnabled(scrollEnabled_);
  }
  // Attaching needs a shared pointer, which the constructor does not have yet. So it is tried
  // again from hit tests, superview moves and the recognizer getter until one exists.
  if (panAttached_) return;
  std::shared_ptr<View> self = sharedView();
  if (!self) return;
  panAttached_ = true;
  // The capture is weak because the view holds the recognizer; a strong capture would keep the
  // view alive through it.
  std::weak_ptr<View> weak = self;
  pan_->addAction([weak](const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto view = weak.lock();
    if (!view) return;
    static_cast<ScrollView&>(*view).handlePan(static_cast<PanGestureRecognizer&>(*recognizer));
  });
  addGestureRecognizer(pan_);
}

std::shared_ptr<View> ScrollView::hitTest(Point point, const Event* event) {
  ensurePan();
  return View::hitTest(point, event);
}

void ScrollView::didMoveToSuperview() {
  ensurePan();
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer != pan_.get()) return View::gestureRecognizerShouldBegin(recognizer);
  if (!scrollEnabled_) return false;
  // A drag along an axis this view cannot scroll is left to the scroll views around it.
  Point t = pan_->translationInView(this);
  // Decided by the dominant axis of the movement so far.
  return std::abs(t.x) > std::abs(t.y) ? canScrollHorizontally() : canScrollVertically();
}

void ScrollView::handlePan(PanGestureRecognizer& pan) {
  std::shared_ptr<ScrollView> self = sharedScrollView();
  GestureRecognizerState state = pan.state();
  if (state == GestureRecognizerState::Began) {
    dragging_ = true;
    // Each change is measured from this start offset using the total translation, so small steps
    // do not pile up errors.
    dragStartOffset_ = contentOffset();
    if (auto d = delegate()) d->scrollViewWillBeginDragging(self);
  }
  if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
    Point t = pan.translationInView(this);
    Point offset = dragStartOffset_;
    // Content moves opposite the finger; an axis that cannot scroll ignores the finger.
    if (canScrollHorizontally()) offset.x -= t.x;
    if (canScrollVertically()) offset.y -= t.y;
    // With bouncing on, the content may be pulled past its edges, and the release springs it back.
    if (!bounces_) offset = clampedOffset(offset);
    setContentOffset(offset);
    notifyObservers([&](ScrollViewObserver& o) { o.scrollViewPanStateDidChange(*this, state); });
    return;
  }
  if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
    endDrag(pan);
  }
}

void ScrollView::endDrag(PanGestureRecognizer& pan) {
  std::shared_ptr<ScrollView> self = sharedScrollView();
  GestureRecognizerState state = pan.state();
  // Cleared before the observers and the resting offset are handled, so they see the drag as over.
  dragging_ = false;
  notifyObservers([&](ScrollViewObserver& o) { o.scrollViewPanStateDidChange(*this, state); });
  Point velocity;
  // A cancelled drag has no speed, so it rests on the nearest page or inside the edges.
  if (state == GestureRecognizerState::Ended) {
    Point finger = pan.velocityInView(this);
    if (canScrollHorizontally()) velocity.x = -finger.x;
    if (canScrollVertically()) velocity.y = -finger.y;
  }
  Point current = contentOffset();
  Point target = restingOffsetAfterDrag(current, velocity);
  std::shared_ptr<ScrollViewDelegate> d = delegate();
  if (d) {
    // The delegate hears the speed in points per millisecond, as on the phone.
    d->scrollViewWillEndDragging(self, Point{velocity.x / 1000, velocity.y / 1000}, &target);
    // Whatever the delegate picks is clamped into range.
    target = clampedOffset(target);
  }
  bool decelerate = !closeEnough(target, current);
  if (d) d->scrollViewDidEndDragging(self, decelerate);
  // No animation: the offset jumps to the target between the two deceleration calls, with
  // decelerating_ set during the move. The delegate is fetched again because its weak pointer may
  // have expired during a callback.
  if (decelerate) {
    decelerating_ = true;
    if ((d = delegate())) d->scrollViewWillBeginDecelerating(self);
    setContentOffset(target);
    decelerating_ = false;
    if ((d = delegate())) d->scrollViewDidEndDecelerating(self);
  }
  // Runs after every drag, moved or not, so subclasses can act on the resting position.
  dragDidComeToRest();
}

Point ScrollView::restingOffsetAfterDrag(Point offset, Point velocity) const {
  if (pagingEnabled_) {
    Size page = bounds().size;
    auto turn = [](double at, double start, double size, double speed) {
      // An empty page size leaves that axis alone.
      if (size <= 0) return at;
      double nearest = std::round(at / size);
      double from = std::round(start / size);
      // A fast release turns at least one page from where the drag began. With 320-point pages,
      // start 0 and a release at 100 moving 500 points per second, rounding gives page 0, which is
      // pushed to 320; a slow release at 200 rounds to 320 anyway.
      if (speed > kPageFlickSpeed) nearest = std::max(nearest, from + 1);
      if (speed < -kPageFlickSpeed) nearest = std::min(nearest, from - 1);
      return nearest * size;
    };
    offset = Point{turn(offset.x, dragStartOffset_.x, page.width, velocity.x),
                   turn(offset.y, dragStartOffset_.y, page.height, velocity.y)};
    return clampedOffset(offset);
  }
  Point min = minimumContentOffset(), max = maximumContentOffset();
  // Content pulled past an edge springs back; otherwise the speed carries it on.
  auto carry = [](double at, double lo, double hi, double speed) {
    if (at < lo || at > hi) return std::clamp(at, lo, hi);
    // At 1000 points per second from 100, the content carries 499 points to 599, then is clamped
    // into range.
    return std::clamp(at + speed * kCarrySeconds, lo, hi);
  };
  return Point{carry(offset.x, min.x, max.x, velocity.x),
               carry(offset.y, min.y, max.y, velocity.y)};
}

// --- Zooming ---

void ScrollView::setMinimumZoomScale(double scale) {
  // Non-positive and NaN scales are ignored.
  if (scale > 0) minimumZoomScale_ = scale;
}

void ScrollView::setMaximumZoomScale(double scale) {
  if (scale > 0) maximumZoomScale_ = scale;
}

void ScrollView::setZoomScale(double scale) {
  setZoomScale(scale, false);
}

void ScrollView::setZoomScale(double scale, bool animated) {
  if (!(scale > 0)) return;
  // The range still works when the minimum and maximum were set the wrong way round.
  double lo = std::min(minimumZoomScale_, maximumZoomScale_);
  applyZoom(std::clamp(scale, lo, std::max(minimumZoomScale_, maximumZoomScale_)));
}

void ScrollView::applyZoom(double scale) {
  std::shared_ptr<ScrollView> self = sharedScrollView();
  std::shared_ptr<ScrollViewDelegate> d = delegate();
  std::shared_ptr<View> view = d && self ? d->viewForZoomingInScrollView(self) : nullptr;
  // Without a view to zoom, zoomScale_ keeps its old value.
  if (!view) return;
  zoomScale_ = scale;
  Size size = view->bounds().size;
  view->setTransform(AffineTransform::makeScale(scale, scale));
  // The scaled view's top-left corner sits at the content origin: 200 by 100 at scale 2 gives a
  // center of (200, 100) and content of 400 by 200.
  view->setCenter(Point{size.width * scale / 2, size.height * scale / 2});
  setContentSize(Size{size.width * scale, size.height * scale});
  if ((d = delegate())) d->scrollViewDidZoom(self);
}

// --- Status bar ---

namespace {

void collectScrollsToTop(View& view, std::vector<ScrollView*>* out) {
  // A hidden or nearly transparent view hides its whole subtree from the search.
  if (view.isHidden() || view.alpha() < 0.01) return;
  if (auto* scroll = dynamic_cast<ScrollView*>(&view); scroll && scroll->scrollsToTop()) {
    out->push_back(scroll);
  }
  for (const auto& sub : view.subviews()) collectScrollsToTop(*sub, out);
}

}  // namespace

bool scrollToTopForStatusBarTap(View& root) {
  std::vector<ScrollView*> candidates;
  collectScrollsToTop(root, &candidates);
  // Zero candidates, or several, mean nothing scrolls.
  if (candidates.size() != 1) return false;
  auto scroll = std::static_pointer_cast<ScrollView>(candidates.front()->weak_from_this().lock());
  if (!scroll) return false;
  std::shared_ptr<ScrollViewDelegate> d = scroll->delegate();
  // A delegate that gives no answer allows the scroll.
  if (d && !d->scrollViewShouldScrollToTop(scroll).value_or(true)) return false;
  // Keeps x and goes to the minimum offset, top inset included. The call is marked animated, so a
  // real move also brings the end-of-animation call.
  scroll->setContentOffset(Point{scroll->contentOffset().x, scroll->minimumContentOffset().y},
                           true);
  if ((d = scroll->delegate())) d->scrollViewDidScrollToTop(scroll);
  return true;
}

}  // namespace ui
