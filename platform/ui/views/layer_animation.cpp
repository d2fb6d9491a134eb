/*
 * Computes what an explicit animation draws at a given moment and keeps a layer's animation list.
 * valueAt maps elapsed time to a position within one pass, eases it and asks the subclass's
 * valueAtProgress for the value. Adding an animation schedules start and end callbacks, which a
 * generation counter makes stale; the counter is bumped on each detach or re-add.
 */
#include "platform/ui/views/layer_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/ui/views/layer.h"

namespace ui {
namespace detail {

namespace {

// A cubic Bézier from (0,0) to (1,1) with control points (x1,y1), (x2,y2): y at x.
double bezier(double x1, double y1, double x2, double y2, double x) {
  auto at = [](double p1, double p2, double t) {
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
  };
  double lo = 0, hi = 1, t = x;
  // Bisects for the t whose x coordinate is `x`; x(t) rises with t for the control points the
  // callers pass, and 40 halvings leave an interval of 2^-40.
  for (int i = 0; i < 40; ++i) {
    t = (lo + hi) / 2;
    if (at(x1, x2, t) < x) {
      lo = t;
    } else {
      hi = t;
    }
  }
  return at(y1, y2, t);
}

}  // namespace

double easedProgress(ViewAnimationOptions curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Only the curve bits count; any curve value other than the three below gets the ease-in-out
  // curve.
  switch (curve & ViewAnimationOptionCurveMask) {
    case ViewAnimationOptionCurveEaseIn:
      return bezier(0.42, 0, 1, 1, t);
    case ViewAnimationOptionCurveEaseOut:
      return bezier(0, 0, 0.58, 1, t);
    case ViewAnimationOptionCurveLinear:
      return t;
    default:
      return bezier(0.42, 0, 0.58, 1, t);
  }
}

AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double t) {
  if (a.index() != b.index()) return b;
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  if (auto* x = std::get_if<double>(&a)) return mix(*x, std::get<double>(b));
  if (auto* p = std::get_if<Point>(&a)) {
    const Point& q = std::get<Point>(b);
    return Point{mix(p->x, q.x), mix(p->y, q.y)};
  }
  // The remaining kind is a transform, mixed component by component.
  const auto& m = std::get<AffineTransform>(a);
  const auto& n = std::get<AffineTransform>(b);
  return AffineTransform{mix(m.a, n.a), mix(m.b, n.b),   mix(m.c, n.c),
                         mix(m.d, n.d), mix(m.tx, n.tx), mix(m.ty, n.ty)};
}

}  // namespace detail

// --- Animation ---

Animation::~Animation() = default;

double Animation::activeDuration() const {
  // Repeat counts below one still play one pass, and fractions round up. Example: duration 0.25,
  // repeat 2 and autoreversing give 0.25 x 2 x 2 = 1 second.
  double passes = std::max(1.0, std::ceil(repeatCount_));
  return duration_ * passes * (autoreverses_ ? 2 : 1);
}

std::optional<AnimationValue> Animation::valueAt(double elapsed, const AnimationValue& own) const {
  double total = activeDuration();
  bool holdsEnd = fillMode_ == FillMode::Forwards || fillMode_ == FillMode::Both;
  if (elapsed < 0) return std::nullopt;
  // Past the end, something is drawn only when the fill mode holds the end and the animation stays
  // on the layer; time is then pinned at the end.
  if (elapsed >= total) {
    if (!holdsEnd || removedOnCompletion_) return std::nullopt;
    elapsed = total;
  }
  double cycle = duration_ * (autoreverses_ ? 2 : 1);
  double local = cycle > 0 ? std::fmod(elapsed, cycle) : 0;
  // Without this, fmod would wrap the end back to the start. Example: duration 1, repeat 2 and
  // elapsed 2 give local 0, which is forced to 1, so t is 1.
  if (elapsed >= total && total > 0) local = cycle;  // the very end of the last pass
  double t = duration_ > 0 ? local / duration_ : 1;
  // Example: duration 1, autoreversing, local 1.5 gives t = 0.5.
  if (t > 1) t = 2 - t;  // the way back of an autoreversing pass
  return valueAtProgress(detail::easedProgress(timing_, t), own);
}

AnimationValue BasicAnimation::valueAtProgress(double progress, const AnimationValue& own) const {
  return detail::interpolate(from_.value_or(own), to_.value_or(own), progress);
}

AnimationValue KeyframeAnimation::valueAtProgress(double progress,
                                                  const AnimationValue& own) const {
  if (values_.empty()) return own;
  size_t n = values_.size();
  if (n == 1) return values_[0];
  // Example: three values with no usable key times get the times 0, 0.5 and 1.
  std::vector<double> times = keyTimes_;
  if (times.size() != n) {
    times.clear();
    for (size_t i = 0; i < n; ++i) times.push_back(static_cast<double>(i) / (n - 1));
  }
  if (progress <= times.front()) return values_.front();
  for (size_t i = 1; i < n; ++i) {
    if (progress <= times[i]) {
      double span = times[i] - times[i - 1];
      // A zero span, from a repeated key time, jumps to the later value.
      double t = span > 0 ? (progress - times[i - 1]) / span : 1;
      return detail::interpolate(values_[i - 1], values_[i], t);
    }
  }
  return values_.back();
}

// --- Layer's animation list ---

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
  if (!animation) return;
  // An animation already on a layer, this one included, is detached first and reported as not
  // finished.
  if (animation->layer_) animation->layer_->detach(*animation, false);
  if (!key.empty()) removeAnimationForKey(key);
  animations_.emplace_back(key, animation);
  animation->layer_ = this;
  animation->startTime_ = base::monotonicNow();
  // Each scheduled callback keeps this stamp and does nothing once a detach or a later add has
  // moved it on.
  unsigned long generation = ++animation->generation_;
  std::weak_ptr<Animation> weak = animation;
  base::dispatchMain([weak, generation] {
    auto a = weak.lock();
    if (!a || a->generation_ != generation || !a->layer_) return;
    if (auto d = a->delegate()) d->animationDidStart(a);
  });
  base::dispatchAfter(animation->activeDuration(), [weak, generation] {
    auto a = weak.lock();
    if (!a || a->generation_ != generation || !a->layer_) return;
    // Detaching with finished true tells the delegate itself; an animation left on the layer gets
    // the stop call directly.
    if (a->removedOnCompletion_) {
      a->layer_->detach(*a, true);
    } else if (auto d = a->delegate()) {
      d->animationDidStop(a, true);
    }
  });
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
  for (const auto& [k, a] : animations_) {
    // An empty key never matches, since many unkeyed animations may share it.
    if (k == key && !key.empty()) return a;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : animations_) {
    if (!entry.first.empty()) keys.push_back(entry.first);
  }
  return keys;
}

std::vector<std::shared_ptr<Animation>> Layer::animations() const {
  std::vector<std::shared_ptr<Animation>> list;
  for (const auto& entry : animations_) list.push_back(entry.second);
  return list;
}

void Layer::removeAnimationForKey(const std::string& key) {
  if (auto a = animationForKey(key)) detach(*a, false);
}

void Layer::removeAllAnimations() {
  // Iterates a copy because each detach erases from animations_.
  auto list = animations();
  for (auto& a : list) detach(*a, false);
}

void Layer::detach(Animation& animation, bool finished) {
  // Keeps the animation alive after erasing drops the layer's reference, which may be the last
  // one.
  std::shared_ptr<Animation> keep = animation.shared_from_this();
  animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                                   [&](const auto& e) { return e.second.get() == &animation; }),
                    animations_.end());
  animation.layer_ = nullptr;
  // Cancels the start and end callbacks still pending.
  ++animation.generation_;
  if (auto d = animation.delegate()) {
    if (finished) {
      d->animationDidStop(keep, true);
    } else {
      // As on the phone, an early stop is reported on a later turn.
      base::dispatchMain([d, keep] { d->animationDidStop(keep, false); });
    }
  }
}

void Layer::detachAllAnimations() {
  for (auto& entry : animations_) {
    entry.second->layer_ = nullptr;
    ++entry.second->generation_;
  }
  animations_.clear();
}

}  // namespace ui
