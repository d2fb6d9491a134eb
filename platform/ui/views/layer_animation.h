// Explicit animations added to a view's layer (Layer::addAnimation): a basic animation from one
// value to another, or a key-frame animation through a list of values, of one key path:
// "transform" (AffineTransform values), "transform.scale", "transform.scale.x",
// "transform.scale.y", "transform.rotation" / "transform.rotation.z" (radians), "opacity"
// (doubles) or "position" (Point: the view's centre). They change only what is drawn
// (presentationOf in view_animation.h), never the layer's own values, and run on the installed
// clock from the moment they are added. Created with std::make_shared; do not change one after
// adding it. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/views/animation_options.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class Animation;
class Layer;

using AnimationValue = std::variant<double, Point, AffineTransform>;

// Every operation is optional.
class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationDidStart(const std::shared_ptr<Animation>& animation) {}
  // `finished` is false when the animation was removed before its end.
  virtual void animationDidStop(const std::shared_ptr<Animation>& animation, bool finished) {}
};

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation : public std::enable_shared_from_this<Animation> {
 public:
  explicit Animation(std::string keyPath = "") : keyPath_(std::move(keyPath)) {}
  virtual ~Animation();

  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  const std::string& keyPath() const { return keyPath_; }
  void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
  // Seconds for one pass (0.25 by default).
  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
  // Passes to play (at least one; fractions are rounded up).
  double repeatCount() const { return repeatCount_; }
  void setRepeatCount(double count) { repeatCount_ = count; }
  bool autoreverses() const { return autoreverses_; }
  void setAutoreverses(bool autoreverses) { autoreverses_ = autoreverses; }
  // The pacing of each pass: one of the ViewAnimationOptionCurve... values (linear by default).
  ViewAnimationOptions timingFunction() const { return timing_; }
  void setTimingFunction(ViewAnimationOptions curve) {
    timing_ = curve & ViewAnimationOptionCurveMask;
  }
  // Removed from the layer at the end (the default); when not, FillMode::Forwards or Both keeps
  // the last value on the screen.
  bool isRemovedOnCompletion() const { return removedOnCompletion_; }
  void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
  FillMode fillMode() const { return fillMode_; }
  void setFillMode(FillMode mode) { fillMode_ = mode; }
  // Held weakly.
  std::shared_ptr<AnimationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AnimationDelegate> delegate) { delegate_ = std::move(delegate); }

  // The value drawn `elapsed` seconds after the start, given the layer's own value of the key
  // path; nullopt once the animation draws nothing.
  std::optional<AnimationValue> valueAt(double elapsed, const AnimationValue& own) const;
  // Seconds from the start to the end of the last pass.
  double activeDuration() const;
  // The monotonic clock time it was added to a layer.
  double addedTime() const { return startTime_; }

 protected:
  // The value at `progress` (0-1, after the timing function) of one pass.
  virtual AnimationValue valueAtProgress(double progress, const AnimationValue& own) const = 0;

 private:
  friend class Layer;

  std::string keyPath_;
  double duration_ = 0.25;
  double repeatCount_ = 0;
  bool autoreverses_ = false;
  ViewAnimationOptions timing_ = ViewAnimationOptionCurveLinear;
  bool removedOnCompletion_ = true;
  FillMode fillMode_ = FillMode::Removed;
  std::weak_ptr<AnimationDelegate> delegate_;
  // Set while a layer holds the animation.
  Layer* layer_ = nullptr;
  double startTime_ = 0;
  unsigned long generation_ = 0;
};

// From fromValue to toValue (a missing end is the layer's own value).
class BasicAnimation : public Animation {
 public:
  static std::shared_ptr<BasicAnimation> animationWithKeyPath(const std::string& keyPath) {
    return std::make_shared<BasicAnimation>(keyPath);
  }
  using Animation::Animation;

  const std::optional<AnimationValue>& fromValue() const { return from_; }
  void setFromValue(std::optional<AnimationValue> value) { from_ = std::move(value); }
  const std::optional<AnimationValue>& toValue() const { return to_; }
  void setToValue(std::optional<AnimationValue> value) { to_ = std::move(value); }

 protected:
  AnimationValue valueAtProgress(double progress, const AnimationValue& own) const override;

 private:
  std::optional<AnimationValue> from_;
  std::optional<AnimationValue> to_;
};

// Through `values`, at `keyTimes` (fractions 0-1 of a pass, one per value; evenly spaced when
// empty or of the wrong length), joined linearly.
class KeyframeAnimation : public Animation {
 public:
  static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(const std::string& keyPath) {
    return std::make_shared<KeyframeAnimation>(keyPath);
  }
  using Animation::Animation;

  const std::vector<AnimationValue>& values() const { return values_; }
  void setValues(std::vector<AnimationValue> values) { values_ = std::move(values); }
  const std::vector<double>& keyTimes() const { return keyTimes_; }
  void setKeyTimes(std::vector<double> keyTimes) { keyTimes_ = std::move(keyTimes); }

 protected:
  AnimationValue valueAtProgress(double progress, const AnimationValue& own) const override;

 private:
  std::vector<AnimationValue> values_;
  std::vector<double> keyTimes_;
};

namespace detail {
// `a` + (`b` - `a`) x `t` for two values of one kind; `b` when the kinds differ.
AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double t);
// The eased progress of `t` (0-1) for a ViewAnimationOptionCurve... value.
double easedProgress(ViewAnimationOptions curve, double t);
}  // namespace detail

}  // namespace ui
