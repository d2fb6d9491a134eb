/*
 * Keeps, per view, what block animations draw while the view's own properties already hold their
 * final values. View setters report coming changes through detail::viewWillChange to
 * Animator::note. Inside an open block, pushed by Animator::record, note saves the old model and
 * on-screen values; outside one, it cancels running tracks of those properties. When the block's
 * closure returns, record turns each changed property into a Track of timed Segments, and
 * presentation blends these by the monotonic clock and prunes what has ended. presentationOf then
 * lays explicit layer animations over that result.
 */
#include "platform/ui/views/view_animation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/ui/views/layer_animation.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

// The index p of each property pairs with bit 1u << p of the detail::kAnimates* flags, so kCenter
// is bit 0 and kBackground bit 4; kPropertyCount sizes Tracked::tracks.
enum Property { kCenter, kBounds, kTransform, kAlpha, kBackground, kPropertyCount };

ViewPresentation modelOf(const View& view) {
  return {view.center(), view.bounds(), view.transform(), view.alpha(), view.backgroundColor()};
}

// True when `property` has a different value in `a` and `b`; any index past kAlpha compares
// background colors.
bool differs(const ViewPresentation& a, const ViewPresentation& b, int property) {
  switch (property) {
    case kCenter:
      return !(a.center == b.center);
    case kBounds:
      return !(a.bounds == b.bounds);
    case kTransform:
      return !(a.transform == b.transform);
    case kAlpha:
      return a.alpha != b.alpha;
    default:
      return !(a.backgroundColor == b.backgroundColor);
  }
}

// Linear interpolation: mix(10, 20, 0.25) is 12.5, and a t above 1, as a spring's overshoot gives,
// goes past b.
double mix(double a, double b, double t) {
  return a + (b - a) * t;
}

// Writes into `out` the value of `property` between `from` and `to` at progress `t`.
void blend(const ViewPresentation& from, const ViewPresentation& to, double t, int property,
           ViewPresentation* out) {
  switch (property) {
    case kCenter:
      out->center = {mix(from.center.x, to.center.x, t), mix(from.center.y, to.center.y, t)};
      break;
    case kBounds:
      out->bounds = Rect(mix(from.bounds.origin.x, to.bounds.origin.x, t),
                         mix(from.bounds.origin.y, to.bounds.origin.y, t),
                         mix(from.bounds.size.width, to.bounds.size.width, t),
                         mix(from.bounds.size.height, to.bounds.size.height, t));
      break;
    case kTransform:
      out->transform =
          std::get<AffineTransform>(detail::interpolate(from.transform, to.transform, t));
      break;
    case kAlpha:
      out->alpha = mix(from.alpha, to.alpha, t);
      break;
    default: {
      const Color& a = from.backgroundColor;
      const Color& b = to.backgroundColor;
      // Colors made from a pattern image are not blended: the from color shows until progress
      // reaches 1, then the to color.
      if (a.patternImage() || b.patternImage()) {
        out->backgroundColor = t < 1 ? a : b;
      } else {
        out->backgroundColor = Color(mix(a.red(), b.red(), t), mix(a.green(), b.green(), t),
                                     mix(a.blue(), b.blue(), t), mix(a.alpha(), b.alpha(), t));
      }
    }
  }
}

// When and how one animation block moves its values.
struct Timing {
  double start = 0;  // monotonic clock
  double duration = 0;
  ViewAnimationOptions curve = ViewAnimationOptionCurveEaseInOut;
  bool spring = false;
  // Spring damping ratio; progress clamps it to 0.05..1, so anything above 1 acts as critically
  // damped.
  double damping = 1;
  // The spring's starting rate of progress per second: both spring formulas in progress have
  // derivative `velocity` at s = 0.
  double velocity = 0;

  double end() const { return start + duration; }

  // 0 at the start, 1 at the end; a spring may pass 1 on the way.
  double progress(double now) const {
    // A zero or negative duration, and any time at or past the end, count as finished.
    if (duration <= 0 || now >= end()) return 1;
    double t = std::max(0.0, (now - start) / duration);
    if (!spring) return detail::easedProgress(curve, t);
    // A damped spring that has settled to 1/1000 of its travel by the end.
    double zeta = std::clamp(damping, 0.05, 1.0);
    // Chosen so the envelope exp(-zeta*omega*duration) is 1/1000 at the end; with duration 0.5 and
    // damping 1, omega is ln 1000 / 0.5, about 13.8 per second.
    double omega = std::log(1000.0) / (zeta * duration);
    double s = t * duration;
    // The critically damped case, zeta clamped to 1, which rises toward 1 without oscillating.
    if (zeta >= 1) return 1 - std::exp(-omega * s) * (1 + (omega - velocity) * s);
    // Damped angular frequency of the underdamped case; with zeta at most 1 minus a margin here,
    // the square root stays real and nonzero.
    double wd = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * omega * s) *
                   (std::cos(wd * s) + (zeta * omega - velocity) / wd * std::sin(wd * s));
  }
};

struct Segment {
  Timing timing;
  ViewPresentation from;
  ViewPresentation to;
};

// The segments of one property; several only for key frames of one block.
struct Track {
  // The block that made these segments; a different group replaces the whole track, while the same
  // group (key frames) adds to it.
  uint64_t group = 0;
  std::vector<Segment> segments;  // by start time
};

struct Tracked {
  // Confirms that the view keyed by address in Animator::tracked_ is still the object that was
  // animated.
  std::weak_ptr<Responder> view;
  // One optional Track per Property index, empty where nothing runs.
  std::optional<Track> tracks[kPropertyCount];
};

// An open animation block.
struct Scope {
  Timing timing;
  // When set, segments start from what was on screen instead of from the old model values.
  bool fromCurrentState = false;
  uint64_t group = 0;
  struct Entry {
    std::weak_ptr<Responder> weak;
    // Raw pointer used for matching and reading, and only after `weak` shows the same object is
    // alive.
    View* view;
    ViewPresentation model;  // before the first change in this block
    ViewPresentation shown;  // what the screen showed then
    // Bits of detail::kAnimates* reported by setters during this block.
    unsigned properties = 0;
  };
  std::vector<Entry> entries;
};

class Animator {
 public:
  static Animator& shared() {
    static Animator& animator = base::processWide(new Animator, [](auto& a) { a.reset(); });
    return animator;
  }

  // Off when turned off by setEnabled, and also while any withoutAnimation call is running.
  bool enabled() const { return enabled_ && suppressed_ == 0; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Hides every open block while `actions` runs, so note sees no scope and cancels running
  // animations of what changes; the blocks come back afterward, and the counter lets calls nest.
  void withoutAnimation(const std::function<void()>& actions) {
    ++suppressed_;
    std::vector<Scope*> saved;
    saved.swap(scopes_);
    if (actions) actions();
    scopes_.swap(saved);
    --suppressed_;
  }

  void note(View& view, unsigned properties) {
    // Only the innermost block collects changes.
    if (!scopes_.empty()) {
      Scope& scope = *scopes_.back();
      for (auto& e : scope.entries) {
        // A view is noted once per block: the first call fixes the model and shown values, and
        // later calls only add property bits.
        if (e.view == &view && !e.weak.expired()) {
          e.properties |= properties;
          return;
        }
      }
      std::weak_ptr<Responder> weak = view.weak_from_this();
      if (weak.expired()) return;  // not owned by a shared_ptr: cannot be tracked
      // presentation(view) captures what was drawn before this change, for blocks that begin from
      // the current state.
      scope.entries.push_back({weak, &view, modelOf(view), presentation(view), properties});
      return;
    }
    // Outside any block the setter's new value shows at once: the tracks of the named properties
    // are dropped.
    if (tracked_.empty()) return;
    auto it = tracked_.find(&view);
    if (it == tracked_.end()) return;
    for (int p = 0; p < kPropertyCount; ++p) {
      if (properties & (1u << p)) it->second.tracks[p].reset();
    }
  }

  // Runs `animations` as one block; its changes are animated with `timing`.
  void record(const Timing& timing, bool fromCurrentState, uint64_t group,
              const std::function<void()>& animations) {
    // The Scope lives on this stack frame; its address is on scopes_ only while `animations` runs.
    Scope scope;
    scope.timing = timing;
    scope.fromCurrentState = fromCurrentState;
    scope.group = group;
    scopes_.push_back(&scope);
    if (animations) animations();
    scopes_.pop_back();
    for (const auto& e : scope.entries) {
      std::shared_ptr<Responder> alive = e.weak.lock();
      // Skips views that died during the block, and any other object that took a dead view's
      // address.
      if (!alive || alive.get() != static_cast<Responder*>(e.view)) continue;
      ViewPresentation now = modelOf(*e.view);
      for (int p = 0; p < kPropertyCount; ++p) {
        // Only properties that were both reported and really changed get a segment; setting the
        // old value again animates nothing.
        if (!(e.properties & (1u << p)) || !differs(e.model, now, p)) continue;
        Tracked& tracked = tracked_[e.view];
        tracked.view = e.weak;
        std::optional<Track>& track = tracked.tracks[p];
        // A new block starts a fresh track for the property, dropping what an earlier block had
        // running; key frames share their block's group and add segments.
        if (!track || track->group != group) track = Track{group, {}};
        // Each segment runs from the model value before the block (or the value on screen, with
        // BeginFromCurrentState) to the property's value now.
        track->segments.push_back({timing, fromCurrentState ? e.shown : e.model, now});
        // Keeps segments ordered by start for presentation's search; the sort is stable, so frames
        // with equal starts keep the order they were recorded in.
        std::stable_sort(
            track->segments.begin(), track->segments.end(),
            [](const Segment& a, const Segment& b) { return a.timing.start < b.timing.start; });
      }
    }
  }

  // The innermost open block (for key frames).
  Scope* current() { return scopes_.empty() ? nullptr : scopes_.back(); }

  // Starts at 1, so no block uses the 0 that Track and Scope start with.
  uint64_t newGroup() { return nextGroup_++; }

  // Starts from the model values and overrides each tracked property with its animated value at
  // the current monotonic time.
  ViewPresentation presentation(const View& view) {
    ViewPresentation out = modelOf(view);
    if (tracked_.empty()) return out;
    auto it = tracked_.find(&view);
    if (it == tracked_.end()) return out;
    std::shared_ptr<Responder> alive = it->second.view.lock();
    if (!alive || alive.get() != static_cast<const Responder*>(&view)) {
      tracked_.erase(it);  // a view that died at this address
      return out;
    }
    double now = base::monotonicNow();
    bool any = false;
    for (int p = 0; p < kPropertyCount; ++p) {
      std::optional<Track>& track = it->second.tracks[p];
      if (!track) continue;
      const auto& segs = track->segments;
      // A track ends when its last segment does; after that the model value shows.
      if (segs.empty() || now >= segs.back().timing.end()) {
        track.reset();
        continue;
      }
      any = true;
      // The last segment that has started wins; between frames this is the earlier frame, whose
      // progress is 1, so its to value holds until the next frame starts.
      const Segment* seg = &segs.front();
      for (const auto& s : segs) {
        if (s.timing.start <= now) seg = &s;
      }
      if (now < seg->timing.start) {
        // Before the first segment starts (a delay, or a late first frame), its from value shows.
        blend(seg->from, seg->from, 0, p, &out);
      } else {
        blend(seg->from, seg->to, seg->timing.progress(now), p, &out);
      }
    }
    // A view with no running track leaves the map, so hasRunningAnimations reports false.
    if (!any) tracked_.erase(it);
    return out;
  }

  bool running(const View& view) {
    presentation(view);  // prunes what has ended
    return tracked_.count(&view) > 0;
  }

 private:
  // Drops all tracked animations and turns animation back on; open scopes and the suppression
  // count stay as they are.
  void reset() {
    tracked_.clear();
    enabled_ = true;
  }

  std::unordered_map<const View*, Tracked> tracked_;
  std::vector<Scope*> scopes_;
  bool enabled_ = true;
  int suppressed_ = 0;
  uint64_t nextGroup_ = 1;
};

// Every completion passed here receives true, and it is dispatched rather than called directly.
void finishLater(double seconds, std::function<void(bool)> completion) {
  if (!completion) return;
  auto run = [completion = std::move(completion)] { completion(true); };
  if (seconds > 0) {
    base::dispatchAfter(seconds, std::move(run));
  } else {
    base::dispatchMain(std::move(run));
  }
}

void animate(Timing timing, double delay, ViewAnimationOptions options,
             const std::function<void()>& animations, std::function<void(bool)> completion) {
  Animator& animator = Animator::shared();
  // A negative delay counts as none.
  delay = std::max(0.0, delay);
  if (!animator.enabled() || timing.duration <= 0) {
    animator.withoutAnimation(animations);
    // When animation is off, the completion is queued without waiting; a zero-length block while
    // animation is enabled still waits out its delay.
    finishLater(animator.enabled() ? delay : 0, std::move(completion));
    return;
  }
  // The start is absolute: presentation compares it with base::monotonicNow, so during a delay the
  // tracks show their from values.
  timing.start = base::monotonicNow() + delay;
  timing.curve = options & ViewAnimationOptionCurveMask;
  // Each call gets a fresh group, so a later block replaces the tracks of the same properties.
  animator.record(timing, options & ViewAnimationOptionBeginFromCurrentState, animator.newGroup(),
                  animations);
  // The completion time is delay plus duration, for springs as well.
  finishLater(delay + timing.duration, std::move(completion));
}

// The key path's value in `p`, for explicit layer animations.
std::optional<AnimationValue> ownValue(const std::string& keyPath, const ViewPresentation& p) {
  const AffineTransform& t = p.transform;
  if (keyPath == "transform") return t;
  // Scale is the length of a matrix column: for a 90-degree rotation scaled by 2 (a=0, b=2), hypot
  // gives 2 and atan2 gives pi/2.
  if (keyPath == "transform.scale" || keyPath == "transform.scale.x") return std::hypot(t.a, t.b);
  if (keyPath == "transform.scale.y") return std::hypot(t.c, t.d);
  if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z") {
    return std::atan2(t.b, t.a);
  }
  if (keyPath == "opacity") return p.alpha;
  if (keyPath == "position") return p.center;
  // Other key paths have no value here, so presentationOf skips their animations.
  return std::nullopt;
}

void applyValue(const std::string& keyPath, const AnimationValue& value, ViewPresentation* p) {
  const double* number = std::get_if<double>(&value);
  AffineTransform& t = p->transform;
  // Decomposes the current transform once; the changed part replaces its share, and rebuild makes
  // the matrix from scale and rotation with the translation kept.
  double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d), angle = std::atan2(t.b, t.a);
  auto rebuild = [&] {
    double tx = t.tx, ty = t.ty;
    t = AffineTransform::makeScale(sx, sy).concat(AffineTransform::makeRotation(angle));
    t.tx = tx;
    t.ty = ty;
  };
  if (keyPath == "transform") {
    if (auto* m = std::get_if<AffineTransform>(&value)) t = *m;
  } else if (keyPath == "position") {
    if (auto* c = std::get_if<Point>(&value)) p->center = *c;
  } else if (!number) {
    return;
  } else if (keyPath == "opacity") {
    // Opacity is held to 0..1 even when an animation's value lies outside that range.
    p->alpha = std::clamp(*number, 0.0, 1.0);
  } else if (keyPath == "transform.scale") {
    sx = sy = *number;
    rebuild();
  } else if (keyPath == "transform.scale.x") {
    sx = *number;
    rebuild();
  } else if (keyPath == "transform.scale.y") {
    sy = *number;
    rebuild();
  } else if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z") {
    angle = *number;
    rebuild();
  }
}

}  // namespace

ViewPresentation presentationOf(const View& view) {
  // Block animations come first; each explicit layer animation then sees that result, plus the
  // layer animations applied before it, as its own value.
  ViewPresentation p = Animator::shared().presentation(view);
  double now = base::monotonicNow();
  for (const auto& animation : view.layer().animations()) {
    std::optional<AnimationValue> own = ownValue(animation->keyPath(), p);
    if (!own) continue;
    // valueAt gets the time since the animation was added; an empty answer leaves the value alone.
    if (auto value = animation->valueAt(now - animation->addedTime(), *own)) {
      applyValue(animation->keyPath(), *value, &p);
    }
  }
  return p;
}

bool hasRunningAnimations(const View& view) {
  return Animator::shared().running(view);
}

namespace detail {

void viewWillChange(View& view, unsigned properties) {
  Animator::shared().note(view, properties);
}

}  // namespace detail

// --- View's class operations ---

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  // Defaults to no delay and ease-in-out.
  animateWithDuration(duration, 0, ViewAnimationOptionCurveEaseInOut, animations,
                      std::move(completion));
}

void View::animateWithDuration(double duration, double delay, ViewAnimationOptions options,
                               const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  Timing timing;
  timing.duration = duration;
  animate(timing, delay, options, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double dampingRatio, double velocity,
                               ViewAnimationOptions options,
                               const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  Timing timing;
  timing.duration = duration;
  timing.spring = true;
  timing.damping = dampingRatio;
  timing.velocity = velocity;
  animate(timing, delay, options, animations, std::move(completion));
}

void View::animateKeyframesWithDuration(double duration, double delay,
                                        ViewKeyframeAnimationOptions options,
                                        const std::function<void()>& animations,
                                        std::function<void(bool)> completion) {
  Timing timing;
  timing.duration = duration;
  // Key-frame blocks always run linearly: the curve bits of `options` are replaced by linear, and
  // frames inherit that curve.
  animate(timing, delay, (options & ~ViewAnimationOptionCurveMask) | ViewAnimationOptionCurveLinear,
          animations, std::move(completion));
}

void View::addKeyframeWithRelativeStartTime(double frameStartTime, double relativeDuration,
                                            const std::function<void()>& animations) {
  Animator& animator = Animator::shared();
  // The innermost open block, whichever call opened it.
  Scope* outer = animator.current();
  if (!outer) {
    // Outside a key-frame block the frame simply takes effect.
    if (animations) animations();
    return;
  }
  Timing timing = outer->timing;
  // Times are fractions of the outer block, clamped to 0..1: with an outer block of 2 s, start
  // 0.25 and duration 0.5 give a frame from 0.5 s to 1.5 s after the block's start.
  timing.start =
      outer->timing.start + std::clamp(frameStartTime, 0.0, 1.0) * outer->timing.duration;
  timing.duration = std::clamp(relativeDuration, 0.0, 1.0) * outer->timing.duration;
  // Sharing the outer group makes the frame's segments add to the same tracks instead of replacing
  // them.
  animator.record(timing, outer->fromCurrentState, outer->group, animations);
}

void View::setAnimationsEnabled(bool enabled) {
  Animator::shared().setEnabled(enabled);
}

bool View::areAnimationsEnabled() {
  return Animator::shared().enabled();
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
  Animator::shared().withoutAnimation(actions);
}

}  // namespace ui
