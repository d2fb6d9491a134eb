// A rectangle on the screen and the root of everything visible: a retained tree of views with
// frames in points, appearance (through its layer), layout, coordinate conversion,
// hit-testing and gesture recognisers. Every visible property can be read back, which is how
// tests look at screens.
//
// Views are created with std::make_shared and live in std::shared_ptr; a superview holds its
// subviews strongly and each subview holds its superview weakly. REQUIRES: a view is owned by a
// std::shared_ptr before it is added to another view. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/animation_options.h"
#include "platform/ui/views/content_mode.h"
#include "platform/ui/views/geometry.h"
#include "platform/ui/views/layer.h"
#include "platform/ui/views/responder.h"

namespace ui {

class GestureRecognizer;
class GraphicsContext;
class LayoutConstraint;
class View;

// Which margins and sizes of a subview follow its superview's size changes; combine with |.
using ViewAutoresizing = unsigned;
enum : ViewAutoresizing {
  ViewAutoresizingNone = 0,
  ViewAutoresizingFlexibleLeftMargin = 1 << 0,
  ViewAutoresizingFlexibleWidth = 1 << 1,
  ViewAutoresizingFlexibleRightMargin = 1 << 2,
  ViewAutoresizingFlexibleTopMargin = 1 << 3,
  ViewAutoresizingFlexibleHeight = 1 << 4,
  ViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

// The object that owns a view and stands after it in the responder chain: a view controller.
// It hears about the view's layout passes and about the view entering or leaving a window
// (`window` is the new window, null when leaving).
class ViewOwner : public Responder {
 public:
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void viewWillMoveToWindow(View* window) {}
  virtual void viewDidMoveToWindow(View* window) {}
};

class View : public Responder {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;

  // --- Geometry. The frame is in the superview's coordinates; with a transform it is the
  // bounding box of the transformed bounds (setting it then keeps the transform and sets the
  // centre and the untransformed size).
  Rect frame() const;
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  virtual void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const AffineTransform& transform() const { return layer_.transform(); }
  void setTransform(const AffineTransform& transform);

  // --- Appearance (stored on the layer).
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }
  const Color& backgroundColor() const { return layer_.backgroundColor(); }
  virtual void setBackgroundColor(const Color& color);
  double alpha() const { return layer_.opacity(); }
  void setAlpha(double alpha);
  bool isHidden() const { return layer_.isHidden(); }
  void setHidden(bool hidden) { layer_.setHidden(hidden); }
  bool clipsToBounds() const { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  // Inherited from the superview when not set here; the system blue at the root.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
  // Kept for code that sets them (8 points on each side by default); nothing lays out by them.
  EdgeInsets layoutMargins() const { return layoutMargins_; }
  void setLayoutMargins(const EdgeInsets& margins) { layoutMargins_ = margins; }
  bool preservesSuperviewLayoutMargins() const { return preservesSuperviewLayoutMargins_; }
  void setPreservesSuperviewLayoutMargins(bool preserves) {
    preservesSuperviewLayoutMargins_ = preserves;
  }

  // --- Identity and interaction.
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  // This view or the first descendant (depth first, in subview order) with `tag`.
  std::shared_ptr<View> viewWithTag(long tag);
  // What a screen reader says for the view; the client's scripts find views by it as by text.
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  // While a touch is on an exclusive-touch view no other view gets a touch, and the other way
  // round.
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

  // --- Hierarchy.
  // Null while the superview is still being constructed (its shared_ptr does not exist yet).
  std::shared_ptr<View> superview() const;
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // The root of this view's tree when that root is a window, else null.
  std::shared_ptr<View> window() const;
  // True for the window class, which roots the on-screen tree.
  virtual bool isWindow() const { return false; }
  // The top of this view's tree (this view when it has no superview).
  std::shared_ptr<View> rootView();

  // Adding a view that has another superview moves it. Adding a view to itself or to one of
  // its descendants is refused (and logged).
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, size_t index);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  // True when `view` is this view or one of its ancestors.
  bool isDescendantOfView(const View* view) const;

  // Hooks around hierarchy changes, for subclasses. The window ones fire for every view of a
  // subtree that enters or leaves a window's tree.
  virtual void didAddSubview(View& subview) {}
  virtual void willRemoveSubview(View& subview) {}
  virtual void willMoveToSuperview(View* newSuperview) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(View* newWindow) {}
  virtual void didMoveToWindow() {}

  // --- Layout. setNeedsLayout marks the view and schedules a layout pass of its tree on the
  // main loop; layoutIfNeeded runs the pass over this subtree now. A size change of the bounds
  // resizes the subviews by their autoresizing masks at once and marks the view.
  virtual void layoutSubviews() {}
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  ViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(ViewAutoresizing mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }
  // Constraints this view holds (for itself or its subviews); each active one is applied at
  // the start of every layout pass of this view, before layoutSubviews.
  void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  // The size the view would like within `size`; the current size by default.
  virtual Size sizeThatFits(Size size) const { return bounds_.size; }
  // Resizes the view to sizeThatFits(its size), keeping its origin.
  void sizeToFit();
  // Nothing to do: a window's frame painter finds what changed by comparing what views draw
  // (frame_painter.h). Kept for code that asks.
  void setNeedsDisplay() {}

  // --- Coordinates. `view` null means the root of this view's tree (the window).
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;
  Rect convertRectFromView(const Rect& rect, const View* view) const;

  // --- Hit-testing. `point` is in this view's coordinates. A hidden view, one with user
  // interaction off or nearly transparent (alpha < 0.01) takes no touches, nor do its subviews.
  virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
  virtual bool pointInside(Point point, const Event* event) const;

  // --- Gesture recognisers attached to this view.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return recognizers_;
  }
  // Asked before a recogniser attached to this view begins; false makes it fail.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
  // True when a touch that began in this view must not start `recognizer` (attached to another
  // view). Controls keep single taps to themselves.
  virtual bool preventsGestureRecognizer(const GestureRecognizer& recognizer) const {
    return false;
  }

  // --- Responders. The owner (a view controller) comes after the view in the chain.
  std::shared_ptr<Responder> nextResponder() const override;
  void setOwner(std::weak_ptr<ViewOwner> owner) { owner_ = std::move(owner); }
  std::shared_ptr<ViewOwner> owner() const { return owner_.lock(); }
  // Makes the first responder resign when it is this view or inside it. With `force` its
  // refusal is overridden. Returns true when no first responder is left in this subtree.
  bool endEditing(bool force);

  // --- Block animations (view_animation.cpp). Inside `animations`, changes of the frame,
  // bounds, centre, transform, alpha and background colour of views take effect at once, as
  // on the phone; what is drawn (presentationOf in view_animation.h) moves from the old values
  // to the new ones over `duration` seconds after `delay`, on the installed clock. `completion`
  // runs on the main loop when the time is up (finished = true). With animations switched off
  // (setAnimationsEnabled(false)) or a duration <= 0, nothing moves and the completion runs on
  // the next turn of the main loop. Only views owned by a std::shared_ptr animate.
  static void animateWithDuration(double duration, const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = nullptr);
  static void animateWithDuration(double duration, double delay, ViewAnimationOptions options,
                                  const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion);
  // A spring: `dampingRatio` 1 settles without overshoot, smaller values oscillate;
  // `velocity` is the starting speed in distances per second.
  static void animateWithDuration(double duration, double delay, double dampingRatio,
                                  double velocity, ViewAnimationOptions options,
                                  const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion);
  // Key frames: inside `animations`, each addKeyframeWithRelativeStartTime block animates over
  // its share (0-1) of `duration`; the frames of one property play one after another.
  static void animateKeyframesWithDuration(double duration, double delay,
                                           ViewKeyframeAnimationOptions options,
                                           const std::function<void()>& animations,
                                           std::function<void(bool finished)> completion);
  static void addKeyframeWithRelativeStartTime(double frameStartTime, double relativeDuration,
                                               const std::function<void()>& animations);
  // The switch that makes every animation end at once (on by default; reset on relaunch).
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();
  // Runs `actions` with animations off, even inside an animation block.
  static void performWithoutAnimation(const std::function<void()>& actions);

  // --- Drawing. Draws the view's own content (not its background, border or subviews) in
  // `rect` (its bounds). Called by the renderer.
  virtual void drawRect(GraphicsContext& context, const Rect& rect) const {}

 protected:
  // A shared_ptr to this view. REQUIRES: the view is owned by a std::shared_ptr.
  std::shared_ptr<View> sharedView();

 private:
  void boundsSizeChanged(Size oldSize);
  void autoresize(Size oldSuperSize, Size newSuperSize);
  void attach(const std::shared_ptr<View>& view, size_t index);
  void detachFromSuperview();
  void notifyWindowChange(View* newWindow, bool did);
  // The transform from this view's coordinates to its superview's.
  AffineTransform toSuperview() const;
  // The transform from this view's coordinates to its root's.
  AffineTransform toRoot() const;
  const View* root() const;

  Layer layer_;
  Point center_;
  Rect bounds_;
  bool opaque_ = true;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  std::optional<Color> tintColor_;
  EdgeInsets layoutMargins_{8, 8, 8, 8};
  bool preservesSuperviewLayoutMargins_ = false;
  long tag_ = 0;
  std::string accessibilityLabel_;
  bool userInteractionEnabled_ = true;
  bool exclusiveTouch_ = false;
  bool multipleTouchEnabled_ = false;
  ViewAutoresizing autoresizingMask_ = ViewAutoresizingNone;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = false;
  // The superview, cleared by it when it lets this view go or dies. A plain pointer so that a
  // view may add subviews in its constructor, before a shared_ptr holds it.
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
  std::weak_ptr<ViewOwner> owner_;
};

}  // namespace ui
