/*
 * Collects the touches delivered to a recogniser, keeps their centroid, and calls the subclass
 * hooks by phase. State changes go through setState, which hands them to the current sequence's
 * arena when there is one and otherwise applies them directly. Actions are blocks in actions_,
 * sent with the recogniser itself as sender.
 */
#include "platform/ui/gestures/gesture_recognizer.h"

#include <algorithm>

#include "platform/ui/gestures/gesture_arena.h"
#include "platform/ui/views/view.h"

namespace ui {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addAction(
    std::function<void(const std::shared_ptr<GestureRecognizer>&)> block) {
  // The block drops the event argument; tag 1 matches the one sendActions uses.
  actions_.addBlock([block = std::move(block)](const std::shared_ptr<GestureRecognizer>& sender,
                                               const Event*) { block(sender); },
                    1);
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Disabling an active recogniser cancels it; a Possible one is failed in its arena.
  if (!enabled && state_ != GestureRecognizerState::Possible) {
    setState(GestureRecognizerState::Cancelled);
  } else if (!enabled) {
    if (auto arena = arena_.lock()) arena->failIfPossible(*this);
  }
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
  // Null and self are ignored; duplicates are kept.
  if (!other || other.get() == this) return;
  requiredToFail_.push_back(other);
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::requiredToFail() const {
  std::vector<std::shared_ptr<GestureRecognizer>> out;
  for (const auto& weak : requiredToFail_) {
    if (auto r = weak.lock()) out.push_back(r);
  }
  return out;
}

std::shared_ptr<View> GestureRecognizer::rootView() const {
  return root_.lock();
}

Point GestureRecognizer::locationInView(const View* view) const {
  // Without a view the centroid is returned as computed, in the coordinates of
  // locationInView(nullptr).
  if (!view) return lastCentroid_;
  auto root = root_.lock();
  return view->convertPointFromView(lastCentroid_, root.get());
}

bool GestureRecognizer::receivesTouches() const {
  if (!enabled_) return false;
  // Active recognisers always receive touches, finished ones never, and Possible ones unless they
  // wait in the arena.
  if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
    return true;
  }
  if (state_ != GestureRecognizerState::Possible) return false;
  auto arena = arena_.lock();
  return !arena || !arena->isPending(this);
}

void GestureRecognizer::deliver(TouchPhase phase, const TouchSet& touches, const Event& event) {
  std::shared_ptr<GestureRecognizer> keep = shared_from_this();
  if (phase == TouchPhase::Began) {
    for (const auto& t : touches) {
      // Adds only touches not yet held.
      if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
    }
  }
  if (!touches_.empty()) {
    // The centroid is computed before the hook, so the subclass sees it, and it counts the touches
    // ending in this call. Example: touches at (0, 0) and (10, 20) give (5, 10). With no touches
    // the last centroid stays.
    root_ = touches_.front()->rootView();
    Point sum;
    for (const auto& t : touches_) {
      Point p = t->locationInView(nullptr);
      sum.x += p.x;
      sum.y += p.y;
    }
    lastCentroid_ = Point{sum.x / static_cast<double>(touches_.size()),
                          sum.y / static_cast<double>(touches_.size())};
  }
  switch (phase) {
    case TouchPhase::Began:
      touchesBegan(touches, event);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      touchesMoved(touches, event);
      break;
    case TouchPhase::Ended:
      touchesEnded(touches, event);
      break;
    case TouchPhase::Cancelled:
      touchesCancelled(touches, event);
      break;
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : touches) {
      // Ended or cancelled touches are removed only after the hook has seen them.
      touches_.erase(std::remove(touches_.begin(), touches_.end(), t), touches_.end());
    }
  }
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  if (auto arena = arena_.lock()) {
    arena->request(*this, state);
    return;
  }
  // Outside a touch sequence nobody competes.
  if (state_ == state) return;
  state_ = state;
  if (state != GestureRecognizerState::Possible && state != GestureRecognizerState::Failed) {
    sendActions();
  }
}

void GestureRecognizer::sendActions() {
  std::shared_ptr<GestureRecognizer> self = shared_from_this();
  actions_.send(self, 1, nullptr);
}

void GestureRecognizer::resetForNextSequence() {
  // Drops the arena link and the touches and returns to Possible before the subclass's reset runs.
  arena_.reset();
  touches_.clear();
  state_ = GestureRecognizerState::Possible;
  reset();
}

}  // namespace ui
