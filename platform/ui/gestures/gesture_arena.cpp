/*
 * Recognisers join the arena and ask for states through request(). A Began or Ended request from
 * Possible must pass mayBegin, and then tryBegin looks at the members the recogniser must wait on
 * to fail. It fails if any of them has recognised, waits in pending_ with the state it asked for
 * if any is still Possible, and otherwise recognises, failing the Possible members it prevents.
 * Each fail() runs resolvePending, so one failure can release or fail waiting recognisers in a
 * chain. resetAll closes the sequence.
 */
#include "platform/ui/gestures/gesture_arena.h"

#include <algorithm>

#include "platform/ui/views/view.h"

namespace ui::detail {
namespace {

using State = GestureRecognizerState;

bool finished(State s) {
  return s == State::Ended || s == State::Cancelled || s == State::Failed;
}
bool inProgress(State s) {
  return s == State::Began || s == State::Changed;
}

}  // namespace

void GestureArena::join(const std::shared_ptr<GestureRecognizer>& r) {
  if (contains(r.get())) return;
  members_.push_back(r);
  // The back-reference is weak, so the recogniser's setState goes through the arena only while it
  // lives.
  r->arena_ = weak_from_this();
}

bool GestureArena::contains(const GestureRecognizer* r) const {
  return std::any_of(members_.begin(), members_.end(),
                     [r](const std::shared_ptr<GestureRecognizer>& m) { return m.get() == r; });
}

bool GestureArena::isPending(const GestureRecognizer* r) const {
  // The const_cast only matches the map's key type; count changes nothing.
  return pending_.count(const_cast<GestureRecognizer*>(r)) > 0;
}

bool GestureArena::allFinished() const {
  return std::all_of(
      members_.begin(), members_.end(),
      [](const std::shared_ptr<GestureRecognizer>& m) { return finished(m->state_); });
}

void GestureArena::resetAll() {
  // The arena is emptied before any reset runs, so a reset that reaches back into the arena finds
  // it empty.
  auto members = std::move(members_);
  members_.clear();
  pending_.clear();
  for (auto& m : members) m->resetForNextSequence();
}

std::shared_ptr<GestureRecognizer> GestureArena::shared(GestureRecognizer& r) const {
  for (const auto& m : members_) {
    if (m.get() == &r) return m;
  }
  // A recogniser not in the arena is found through its own weak_from_this, which gives null when
  // no shared_ptr owns it.
  return r.weak_from_this().lock();
}

bool GestureArena::recognized(const GestureRecognizer& r) const {
  // Ended counts as recognised; Cancelled and Failed do not.
  return inProgress(r.state_) || r.state_ == State::Ended;
}

bool GestureArena::simultaneous(GestureRecognizer& a, GestureRecognizer& b) const {
  auto sa = shared(a), sb = shared(b);
  // Either delegate saying yes is enough; no delegate, or no answer (nullopt), counts as no.
  if (auto d = a.delegate()) {
    if (d->shouldRecognizeSimultaneouslyWithGestureRecognizer(sa, sb).value_or(false)) return true;
  }
  if (auto d = b.delegate()) {
    if (d->shouldRecognizeSimultaneouslyWithGestureRecognizer(sb, sa).value_or(false)) return true;
  }
  return false;
}

bool GestureArena::mayBegin(GestureRecognizer& r) const {
  if (auto view = r.view()) {
    if (!view->gestureRecognizerShouldBegin(r)) return false;
  }
  // A control keeps the gestures it handles itself (single taps) from recognisers above it.
  for (const auto& touch : r.touches_) {
    auto hit = touch->view();
    if (hit && hit != r.view() && hit->preventsGestureRecognizer(r)) return false;
  }
  if (auto d = r.delegate()) {
    if (!d->gestureRecognizerShouldBegin(shared(r)).value_or(true)) return false;
  }
  return true;
}

// The members `r` must wait on to fail. Each is named by `r`'s required list, by `r`'s delegate,
// or by the other's own delegate. Entries of the required list that are not members are ignored.
std::vector<GestureRecognizer*> GestureArena::dependencies(GestureRecognizer& r) const {
  std::vector<GestureRecognizer*> out;
  auto self = shared(r);
  auto required = r.requiredToFail();
  for (const auto& other : members_) {
    if (other.get() == &r) continue;
    bool depends = std::find(required.begin(), required.end(), other) != required.end();
    if (!depends) {
      if (auto d = r.delegate()) {
        depends = d->shouldRequireFailureOfGestureRecognizer(self, other).value_or(false);
      }
    }
    if (!depends) {
      if (auto d = other->delegate()) {
        depends = d->shouldBeRequiredToFailByGestureRecognizer(other, self).value_or(false);
      }
    }
    if (depends) out.push_back(other.get());
  }
  return out;
}

void GestureArena::request(GestureRecognizer& r, State state) {
  // Actions run application code, which may drop the arena; this keeps it alive to the end.
  std::shared_ptr<GestureArena> keep = shared_from_this();
  State current = r.state_;
  // Ended, Cancelled and Failed are final until resetAll.
  if (finished(current)) return;
  switch (state) {
    case State::Possible:
      return;
    case State::Failed:
    case State::Cancelled:
      // An active recogniser is cancelled and its actions run; a Possible one just fails.
      if (inProgress(current)) {
        r.state_ = State::Cancelled;
        r.sendActions();
      } else {
        fail(r);
      }
      return;
    case State::Changed:
      // Changed asked for from Possible is ignored.
      if (inProgress(current)) {
        r.state_ = State::Changed;
        r.sendActions();
      }
      return;
    case State::Began:
    case State::Ended:
      if (inProgress(current)) {
        // Began asked for while active is ignored; Ended ends it and sends actions.
        if (state == State::Ended) {
          r.state_ = State::Ended;
          r.sendActions();
        }
        return;
      }
      // A waiting recogniser only updates the state it will take, so a tap that asked Began and
      // then Ended goes straight to Ended when released.
      if (pending_.count(&r)) {
        pending_[&r] = state;
        return;
      }
      if (!mayBegin(r)) {
        fail(r);
        return;
      }
      tryBegin(r, state);
      return;
  }
}

void GestureArena::failIfPossible(GestureRecognizer& r) {
  if (r.state_ == State::Possible) fail(r);
}

void GestureArena::tryBegin(GestureRecognizer& r, State state) {
  bool waiting = false;
  for (GestureRecognizer* d : dependencies(r)) {
    if (recognized(*d)) {
      fail(r);
      return;
    }
    // Example: a single tap that requires a double tap to fail waits while the double tap is
    // Possible, and fails once the double tap begins.
    if (d->state_ == State::Possible) waiting = true;
  }
  if (waiting) {
    pending_[&r] = state;
    return;
  }
  recognize(r, state);
}

void GestureArena::recognize(GestureRecognizer& r, State state) {
  std::shared_ptr<GestureRecognizer> keep = shared(r);
  // Any recognised member that may prevent `r`, unless the two are simultaneous, makes `r` fail.
  for (const auto& other : members_) {
    if (other.get() != &r && recognized(*other) && !simultaneous(r, *other) &&
        other->canPreventGestureRecognizer(r) && r.canBePreventedByGestureRecognizer(*other)) {
      fail(r);
      return;
    }
  }
  // The state is set before others fail, so recognisers waiting on `r` see it as recognised when
  // resolvePending runs.
  r.state_ = state;
  // The loop runs on a copy, so it stays valid if members_ changes while others fail and waiting
  // ones are resolved.
  auto members = members_;
  for (const auto& other : members) {
    if (other.get() != &r && other->state_ == State::Possible && !simultaneous(r, *other) &&
        r.canPreventGestureRecognizer(*other) && other->canBePreventedByGestureRecognizer(r)) {
      fail(*other);
    }
  }
  if (r.cancelsTouchesInView_ && cancelViewTouches) cancelViewTouches(r);
  r.sendActions();
}

void GestureArena::fail(GestureRecognizer& r) {
  pending_.erase(&r);
  // Only a Possible recogniser fails; any other state returns, with no pending entry left behind.
  if (r.state_ != State::Possible) return;
  r.state_ = State::Failed;
  resolvePending();
}

void GestureArena::resolvePending() {
  // The loop runs on a copy, since nested fail and recognize calls erase entries; any entry
  // already gone is skipped.
  auto pending = pending_;
  for (auto& [r, state] : pending) {
    if (!pending_.count(r)) continue;
    bool waiting = false, lost = false;
    for (GestureRecognizer* d : dependencies(*r)) {
      if (recognized(*d)) lost = true;
      if (d->state_ == State::Possible) waiting = true;
    }
    if (lost) {
      fail(*r);
    } else if (!waiting) {
      pending_.erase(r);
      recognize(*r, state);
    }
  }
}

}  // namespace ui::detail
