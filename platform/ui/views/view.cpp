/*
 * Implements the view tree: geometry kept as a centre plus bounds, with the frame derived through
 * the layer's transform; autoresizing of subviews when a size changes; adding, moving and removing
 * subviews with superview and window notifications; layout passes deferred to the main loop;
 * coordinate conversion by composed transforms; and front-to-back hit-testing. Each setter of an
 * animatable property calls detail::viewWillChange with its flags before changing anything. Every
 * hierarchy change goes through attach or removeFromSuperview, which fire the will-hooks before
 * the tree changes and the did-hooks after it.
 */
#include "platform/ui/views/view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log_sink.h"
#include "platform/base/main_thread.h"
#include "platform/base/run_loop.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/layout_constraint.h"
#include "platform/ui/views/view_animation.h"

namespace ui {

View::View() : View(Rect()) {}

View::View(const Rect& frame) {
  // The layer keeps a plain back-pointer to its view; the destructor clears it.
  layer_.view_ = this;
  // Runs before any shared_ptr owns the view, so setNeedsLayout only marks the view and schedules
  // nothing.
  setFrame(frame);
}

View::~View() {
  layer_.view_ = nullptr;
  // Subviews held elsewhere may outlive this view; their plain superview_ pointers would dangle
  // otherwise.
  for (auto& sub : subviews_) sub->superview_ = nullptr;
  for (auto& gr : recognizers_) gr->view_.reset();
}

std::shared_ptr<View> View::superview() const {
  if (!superview_) return nullptr;
  // The parent's weak_from_this is empty while the parent is still being constructed, so this
  // returns null then.
  return std::static_pointer_cast<View>(superview_->weak_from_this().lock());
}

std::shared_ptr<View> View::sharedView() {
  return std::static_pointer_cast<View>(weak_from_this().lock());
}

// --- Geometry ---

Rect View::frame() const {
  Size s = bounds_.size;
  Rect local(-s.width / 2, -s.height / 2, s.width, s.height);
  // The bounds origin plays no part in the frame. Example: bounds size 100x50 and centre (60,40)
  // with no transform give the frame (10,15,100,50); with a scale of 2 the box grows to 200x100
  // around the same centre, giving (-40,-10,200,100).
  if (transform().isIdentity()) return local.offsetBy(center_.x, center_.y);
  return transform().apply(local).offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& frame) {
  detail::viewWillChange(*this, detail::kAnimatesCenter | detail::kAnimatesBounds);
  Size old = bounds_.size;
  center_ = Point{frame.midX(), frame.midY()};
  Size size = frame.size;
  const AffineTransform& t = transform();
  if (!t.isIdentity()) {
    // The column lengths of the transform are its scale on each axis; dividing undoes them, so a
    // scale of 2 turns a frame width of 200 into a bounds width of 100. A zero scale leaves the
    // size undivided.
    double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (sx > 0) size.width /= sx;
    if (sy > 0) size.height /= sy;
  }
  bounds_.size = size;
  // Only a real size change autoresizes the subviews and marks the view; a pure move does not.
  if (size != old) boundsSizeChanged(old);
}

void View::setBounds(const Rect& bounds) {
  detail::viewWillChange(*this, detail::kAnimatesBounds);
  Size old = bounds_.size;
  bounds_ = bounds;
  if (bounds.size != old) boundsSizeChanged(old);
}

void View::setCenter(Point center) {
  detail::viewWillChange(*this, detail::kAnimatesCenter);
  center_ = center;
}

void View::setTransform(const AffineTransform& transform) {
  detail::viewWillChange(*this, detail::kAnimatesTransform);
  layer_.setTransform(transform);
}

void View::setBackgroundColor(const Color& color) {
  detail::viewWillChange(*this, detail::kAnimatesBackground);
  layer_.setBackgroundColor(color);
}

void View::setAlpha(double alpha) {
  detail::viewWillChange(*this, detail::kAnimatesAlpha);
  layer_.setOpacity(alpha);
}

void View::boundsSizeChanged(Size oldSize) {
  if (autoresizesSubviews_) {
    for (auto& sub : subviews_) sub->autoresize(oldSize, bounds_.size);
  }
  setNeedsLayout();
}

namespace {

// Shares `delta` among the flexible parts of one axis in proportion to their sizes (equally
// when they are all zero).
void resizeAxis(double oldTotal, double newTotal, bool flexBefore, bool flexSize, bool flexAfter,
                double* pos, double* len) {
  // Only pos and len are written; the after margin takes the remainder implicitly. Example: total
  // 100 to 160, pos 20, len 50 (after 30), width and right margin flexible: sum 80, width gains
  // 60*50/80 = 37.5, the right margin gets the other 22.5, pos stays 20.
  double delta = newTotal - oldTotal;
  int count = flexBefore + flexSize + flexAfter;
  if (delta == 0 || count == 0) return;
  double before = *pos, size = *len, after = oldTotal - *pos - *len;
  double sum = (flexBefore ? before : 0) + (flexSize ? size : 0) + (flexAfter ? after : 0);
  auto share = [&](bool flex, double part) {
    if (!flex) return 0.0;
    return sum > 0 ? delta * part / sum : delta / count;
  };
  *pos += share(flexBefore, before);
  *len += share(flexSize, size);
}

}  // namespace

void View::autoresize(Size oldSuper, Size newSuper) {
  ViewAutoresizing m = autoresizingMask_;
  if (m == ViewAutoresizingNone) return;
  // Works on the frame, so with a transform it resizes the bounding box and setFrame turns that
  // back into bounds.
  Rect f = frame();
  resizeAxis(oldSuper.width, newSuper.width, m & ViewAutoresizingFlexibleLeftMargin,
             m & ViewAutoresizingFlexibleWidth, m & ViewAutoresizingFlexibleRightMargin,
             &f.origin.x, &f.size.width);
  resizeAxis(oldSuper.height, newSuper.height, m & ViewAutoresizingFlexibleTopMargin,
             m & ViewAutoresizingFlexibleHeight, m & ViewAutoresizingFlexibleBottomMargin,
             &f.origin.y, &f.size.height);
  // A size change here runs this view's own boundsSizeChanged, so autoresizing carries down the
  // tree.
  setFrame(f);
}

Color View::tintColor() const {
  if (tintColor_) return *tintColor_;
  if (auto parent = superview()) return parent->tintColor();
  return Color::systemBlueColor();
}

std::shared_ptr<View> View::viewWithTag(long tag) {
  // Depth-first, this view before its subviews; because tags default to 0, asking for 0 usually
  // returns the first untagged view reached.
  if (tag_ == tag) return sharedView();
  for (auto& sub : subviews_) {
    if (auto found = sub->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// --- Hierarchy ---

std::shared_ptr<View> View::rootView() {
  std::shared_ptr<View> view = sharedView();
  // Stops at the first ancestor with no shared owner, and returns null when this view itself has
  // none.
  while (view) {
    std::shared_ptr<View> parent = view->superview();
    if (!parent) break;
    view = parent;
  }
  return view;
}

const View* View::root() const {
  const View* view = this;
  while (view->superview_) view = view->superview_;
  return view;
}

std::shared_ptr<View> View::window() const {
  const View* top = root();
  if (!top->isWindow()) return nullptr;
  // root() returns a const pointer, hence the const_pointer_cast.
  auto shared = std::static_pointer_cast<const View>(top->weak_from_this().lock());
  return std::const_pointer_cast<View>(shared);
}

bool View::isDescendantOfView(const View* view) const {
  if (!view) return false;
  // Starts with this view, so a view counts as its own descendant.
  for (const View* v = this; v;) {
    if (v == view) return true;
    v = v->superview_;
  }
  return false;
}

void View::notifyWindowChange(View* newWindow, bool did) {
  std::shared_ptr<ViewOwner> owner = owner_.lock();
  if (did) {
    didMoveToWindow();
    if (owner) owner->viewDidMoveToWindow(newWindow);
  } else {
    willMoveToWindow(newWindow);
    if (owner) owner->viewWillMoveToWindow(newWindow);
  }
  // A copy, because the hooks may add or remove subviews while the loop runs.
  auto subs = subviews_;
  for (auto& sub : subs) sub->notifyWindowChange(newWindow, did);
}

void View::detachFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // Fires before the erase; the window notifications are left to the callers.
  parent->willRemoveSubview(*this);
  auto& list = parent->subviews_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::shared_ptr<View>& v) { return v.get() == this; }),
             list.end());
  superview_ = nullptr;
}

void View::attach(const std::shared_ptr<View>& view, size_t index) {
  TVL_ASSERT_MAIN_THREAD();
  if (!view) return;
  // Adding an ancestor of this view would make a cycle.
  if (view.get() == this || isDescendantOfView(view.get())) {
    base::logWarning("view: refused to add a view to itself or to its own subtree");
    return;
  }
  // `view` may refer to an element of subviews_ itself (for example subviews()[i]), which the
  // erase below would change.
  std::shared_ptr<View> keep = view;
  auto& list = subviews_;
  if (view->superview_ == this) {
    // Only the order changes.
    auto it = std::find(list.begin(), list.end(), view);
    size_t old = static_cast<size_t>(it - list.begin());
    list.erase(it);
    // Callers pass the index as counted in the list without the view. Example: in [A,B,C,D],
    // insertSubview(A, 2) arrives here as 3, becomes 2, and A is inserted into [B,C,D] at 2,
    // giving [B,C,A,D].
    if (index > old) --index;
    list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), keep);
    return;
  }
  // Both windows are read before anything changes; the window hooks fire only when the trees
  // differ.
  std::shared_ptr<View> oldWindow = view->window();
  std::shared_ptr<View> newWindow = window();
  bool windowChanges = oldWindow != newWindow;
  view->willMoveToSuperview(this);
  if (windowChanges) view->notifyWindowChange(newWindow.get(), false);
  if (View* oldParent = view->superview_) {
    // The old parent's willRemoveSubview fires inside this call.
    view->detachFromSuperview();
    oldParent->setNeedsLayout();
  }
  list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), keep);
  view->superview_ = this;
  view->didMoveToSuperview();
  if (windowChanges) view->notifyWindowChange(newWindow.get(), true);
  didAddSubview(*view);
  setNeedsLayout();
  // The moved view is marked as well, since it may have a new size to lay out against.
  view->setNeedsLayout();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  // One past the end is clamped to the end, and for a view already here it is reduced to the last
  // slot.
  attach(view, subviews_.size() + 1);
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
  if (view && view->superview_ == this) {
    // attach() counts the index in the list without the view.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (static_cast<size_t>(it - subviews_.begin()) < index) ++index;
  }
  attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  // A sibling that is not a subview here puts the view at the front.
  attach(view, it == subviews_.end() ? subviews_.size() + 1
                                     : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  attach(view, it == subviews_.end() ? subviews_.size() + 1
                                     : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // What the notifications below do cannot free either view (the parent is null while built).
  std::shared_ptr<View> keepParent = superview();
  std::shared_ptr<View> keep = sharedView();
  // A first responder inside this subtree is made to resign, by force if it refuses, before it
  // leaves its window.
  endEditing(true);
  std::shared_ptr<View> oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWindowChange(nullptr, false);
  detachFromSuperview();
  didMoveToSuperview();
  if (oldWindow) notifyWindowChange(nullptr, true);
  parent->setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  if (view && view->superview_ == this) attach(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  if (view && view->superview_ == this) attach(view, 0);
}

// --- Layout ---

void View::setNeedsLayout() {
  // Marks coalesce: only the first mark schedules a pass until a pass clears it.
  if (needsLayout_) return;
  needsLayout_ = true;
  // Empty while the view is being constructed; its first superview's pass lays it out then.
  std::weak_ptr<Responder> weak = weak_from_this();
  if (weak.expired()) return;
  // The task holds the view weakly, so a view freed before the task runs schedules nothing.
  base::dispatchMain([weak] {
    if (auto self = weak.lock()) {
      // The whole tree is traversed, but only views still marked run their layout.
      if (auto root = static_cast<View&>(*self).rootView()) root->layoutIfNeeded();
    }
  });
}

void View::layoutIfNeeded() {
  // Keeps the view alive while the owner's hooks and layoutSubviews run.
  std::shared_ptr<View> keep = sharedView();
  if (needsLayout_) {
    // Cleared before running, so a setNeedsLayout made during this pass schedules another one.
    needsLayout_ = false;
    std::shared_ptr<ViewOwner> owner = owner_.lock();
    if (owner) owner->viewWillLayoutSubviews();
    // A copy, because applying a constraint may change the list.
    auto constraints = constraints_;
    for (const auto& c : constraints) c->apply();
    layoutSubviews();
    if (owner) owner->viewDidLayoutSubviews();
  }
  auto subs = subviews_;
  // Children are laid out after their parent, so they see the sizes its layout gave them.
  for (auto& sub : subs) sub->layoutIfNeeded();
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  if (!constraint) return;
  // A constraint already held is ignored; a new one is applied at once as well as in later passes.
  if (std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return;
  constraints_.push_back(constraint);
  constraint->apply();
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
  constraints_.erase(std::remove(constraints_.begin(), constraints_.end(), constraint),
                     constraints_.end());
}

void View::sizeToFit() {
  Rect f = frame();
  // The current bounds size is the limit offered to sizeThatFits.
  setFrame(Rect(f.origin, sizeThatFits(bounds_.size)));
}

// --- Coordinates ---

AffineTransform View::toSuperview() const {
  // Moves the centre of the bounds to the origin, applies the transform, then moves to the centre.
  // With no transform, bounds (0,0,100,50) and centre (60,40) send (0,0) to (10,15).
  return AffineTransform::makeTranslation(-bounds_.origin.x - bounds_.size.width / 2,
                                          -bounds_.origin.y - bounds_.size.height / 2)
      .concat(transform())
      .concat(AffineTransform::makeTranslation(center_.x, center_.y));
}

AffineTransform View::toRoot() const {
  AffineTransform m;
  for (const View* v = this;;) {
    // The root's own transform and bounds are never applied, so root coordinates are the root's
    // bounds coordinates.
    if (!v->superview_) break;
    m = m.concat(v->toSuperview());
    v = v->superview_;
  }
  return m;
}

Point View::convertPointToView(Point point, const View* view) const {
  Point inRoot = toRoot().apply(point);
  // Through the common root: up from this view, then down into `view` by its inverse.
  return view ? view->toRoot().inverted().apply(inRoot) : inRoot;
}

Point View::convertPointFromView(Point point, const View* view) const {
  Point inRoot = view ? view->toRoot().apply(point) : point;
  return toRoot().inverted().apply(inRoot);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  AffineTransform m = toRoot();
  if (view) m = m.concat(view->toRoot().inverted());
  return m.apply(rect);
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
  AffineTransform m = view ? view->toRoot() : AffineTransform();
  return m.concat(toRoot().inverted()).apply(rect);
}

// --- Hit-testing ---

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
  // Stops the whole subtree, not just this view.
  if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
  // Subviews sticking out of the bounds cannot be hit there, whether or not the view clips.
  if (!pointInside(point, event)) return nullptr;
  auto subs = subviews_;
  // The last subview is in front, so it is asked first.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    AffineTransform toSub = (*it)->toSuperview();
    if (!toSub.isInvertible()) continue;  // scaled to nothing
    Point p = toSub.inverted().apply(point);
    if (auto hit = (*it)->hitTest(p, event)) return hit;
  }
  // No subview took the point, so this view does.
  return sharedView();
}

bool View::pointInside(Point point, const Event* event) const {
  return bounds_.contains(point);
}

// --- Gestures ---

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // A recogniser is on at most one view: re-adding it here does nothing; adding it elsewhere takes
  // it from its old view.
  if (auto old = recognizer->view()) {
    if (old.get() == this) return;
    old->removeGestureRecognizer(recognizer);
  }
  recognizers_.push_back(recognizer);
  // Null when this view has no shared owner.
  recognizer->view_ = std::static_pointer_cast<View>(weak_from_this().lock());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (it == recognizers_.end()) return;
  (*it)->view_.reset();
  recognizers_.erase(it);
}

// --- Responders ---

std::shared_ptr<Responder> View::nextResponder() const {
  // The owner comes first; without one, the chain goes straight to the superview.
  if (auto owner = owner_.lock()) return owner;
  return superview();
}

bool View::endEditing(bool force) {
  std::shared_ptr<Responder> first = Responder::currentFirstResponder();
  auto* view = dynamic_cast<View*>(first.get());
  // Nothing to do when there is no first responder, it is not a view, or it lies outside this
  // subtree.
  if (!view || !view->isDescendantOfView(this)) return true;
  if (first->resignFirstResponder()) return true;
  if (!force) return false;
  // Drops the first responder without asking it, which only a friend of Responder can do.
  Responder::clearFirstResponder();
  return true;
}

}  // namespace ui
