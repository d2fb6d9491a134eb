/*
 * Turns raw finger events into recogniser and view callbacks. touchBegan hit-tests the root,
 * gathers the eligible recognisers of the hit view and its superviews, and enrols them in an arena
 * shared by all touches down at once. Later phases find the touch in active_ and go through
 * deliver, which feeds the recognisers first and then the view, unless a recogniser has cancelled
 * the view's touches. settle drops the arena when no touch is down and every member has finished.
 */
#include "platform/ui/gestures/touch_dispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/process_wide.h"
#include "platform/ui/gestures/gesture_arena.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

// A touch counts as the next tap of a series within this time and distance of the last.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 20;

}  // namespace

TouchDispatcher& TouchDispatcher::shared() {
  static TouchDispatcher& dispatcher =
      base::processWide(new TouchDispatcher, [](auto& d) { d.reset(); });
  return dispatcher;
}

TouchDispatcher::TouchDispatcher() = default;

void TouchDispatcher::reset() {
  active_.clear();
  if (arena_) arena_->resetAll();
  arena_.reset();
  // -1 means no earlier tap, so the next touch gets tapCount 1.
  lastTapTime_ = -1;
  lastTapCount_ = 0;
}

TouchDispatcher::Active* TouchDispatcher::find(const std::shared_ptr<Touch>& touch) {
  for (Active& a : active_) {
    if (a.touch == touch) return &a;
  }
  return nullptr;
}

Event TouchDispatcher::eventFor(const std::shared_ptr<Touch>& touch) const {
  TouchSet all;
  for (const Active& a : active_) all.push_back(a.touch);
  // A new touch is not yet in active_, so it is appended to make allTouches include it.
  if (std::find(all.begin(), all.end(), touch) == all.end()) all.push_back(touch);
  return Event(touch->timestamp(), std::move(all));
}

void TouchDispatcher::settle() {
  if (!active_.empty() || !arena_ || !arena_->allFinished()) return;
  arena_->resetAll();
  arena_.reset();
}

std::shared_ptr<Touch> TouchDispatcher::touchBegan(const std::shared_ptr<View>& root, Point point) {
  if (!root) return nullptr;
  // Lets a finished sequence's arena go before this touch makes or joins one.
  settle();
  double now = base::monotonicNow();
  int tapCount = 1;
  // For example, a touch 0.2 s and 12 points after a lift with tapCount 1 gets 2; one 0.4 s later
  // gets 1.
  if (lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapInterval &&
      std::hypot(point.x - lastTapPoint_.x, point.y - lastTapPoint_.y) <= kMultiTapDistance) {
    tapCount = lastTapCount_ + 1;
  }
  auto touch = std::make_shared<Touch>(root, point, now, tapCount);
  Event probe = eventFor(touch);
  std::shared_ptr<View> hit = root->hitTest(point, &probe);
  // With no view hit, the touch is dropped and the caller gets null.
  if (!hit) return nullptr;
  // An exclusive-touch view, either the new one or one under a touch already down, refuses the new
  // touch.
  for (const Active& a : active_) {
    auto other = a.touch->view();
    if ((other && other->isExclusiveTouch()) || hit->isExclusiveTouch()) return nullptr;
  }
  touch->setView(hit);

  Active active{touch, {}, false};
  // Walks from the hit view up to the root, so the hit view's recognisers are delivered to first.
  for (std::shared_ptr<View> v = hit; v; v = v->superview()) {
    for (const auto& r : v->gestureRecognizers()) {
      if (!r->isEnabled()) continue;
      if (auto d = r->delegate()) {
        if (!d->shouldReceiveTouch(r, touch).value_or(true)) continue;
      }
      active.recognizers.push_back(r);
    }
  }
  if (!arena_) {
    arena_ = std::make_shared<detail::GestureArena>();
    arena_->cancelViewTouches = [this](GestureRecognizer& r) { cancelViewTouches(r); };
  }
  // A recogniser waiting for more of its touch sequence that this touch skips has lost it.
  for (const auto& member : std::vector(arena_->members())) {
    bool included = std::find(active.recognizers.begin(), active.recognizers.end(), member) !=
                    active.recognizers.end();
    if (!included && !arena_->isPending(member.get())) arena_->failIfPossible(*member);
  }
  for (const auto& r : active.recognizers) arena_->join(r);
  active_.push_back(std::move(active));
  // Delivered after the push so that find() inside deliver sees the touch.
  deliver(active_.back(), TouchPhase::Began, point);
  return touch;
}

void TouchDispatcher::touchMoved(const std::shared_ptr<Touch>& touch, Point point) {
  if (Active* a = find(touch)) deliver(*a, TouchPhase::Moved, point);
}

void TouchDispatcher::touchEnded(const std::shared_ptr<Touch>& touch, Point point) {
  Active* a = find(touch);
  if (!a) return;
  deliver(*a, TouchPhase::Ended, point);
  // Only lifted touches, not cancelled ones, become the reference for the next touch's tap count.
  lastTapPoint_ = point;
  lastTapTime_ = touch->timestamp();
  lastTapCount_ = touch->tapCount();
  // Removed before settle, which needs active_ empty to drop the arena.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&](const Active& x) { return x.touch == touch; }),
                active_.end());
  settle();
}

void TouchDispatcher::touchCancelled(const std::shared_ptr<Touch>& touch) {
  Active* a = find(touch);
  if (!a) return;
  deliver(*a, TouchPhase::Cancelled, touch->locationInView(nullptr));
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&](const Active& x) { return x.touch == touch; }),
                active_.end());
  settle();
}

void TouchDispatcher::deliver(Active& active, TouchPhase phase, Point point) {
  std::shared_ptr<Touch> touch = active.touch;
  // Began skips the update because the constructor already set the location and time.
  if (phase != TouchPhase::Began) touch->update(phase, point, base::monotonicNow());
  Event event = eventFor(touch);
  TouchSet touches{touch};
  // A copy, since recognisers may change active_ and leave `active` dangling.
  auto recognizers = active.recognizers;
  for (const auto& r : recognizers) {
    if (r->receivesTouches() && arena_ && arena_->contains(r.get())) {
      r->deliver(phase, touches, event);
    }
  }
  // Delivery to recognisers may have cancelled the view's touches, or moved active_.
  Active* current = find(touch);
  // Found again after delivery; a touch removed or cancelled meanwhile never reaches its view.
  if (!current || current->viewCancelled) return;
  std::shared_ptr<View> view = touch->view();
  if (!view) return;
  switch (phase) {
    case TouchPhase::Began:
      view->touchesBegan(touches, &event);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      view->touchesMoved(touches, &event);
      break;
    case TouchPhase::Ended:
      view->touchesEnded(touches, &event);
      break;
    case TouchPhase::Cancelled:
      view->touchesCancelled(touches, &event);
      break;
  }
}

// Called by the arena. Each active touch whose recognisers include this one gets touchesCancelled
// sent to its view once; the flag also keeps later phases from that view.
void TouchDispatcher::cancelViewTouches(GestureRecognizer& recognizer) {
  for (Active& a : active_) {
    if (a.viewCancelled) continue;
    bool involved = std::any_of(a.recognizers.begin(), a.recognizers.end(),
                                [&](const auto& r) { return r.get() == &recognizer; });
    if (!involved) continue;
    a.viewCancelled = true;
    if (auto view = a.touch->view()) {
      Event event = eventFor(a.touch);
      view->touchesCancelled(TouchSet{a.touch}, &event);
    }
  }
}

}  // namespace ui
