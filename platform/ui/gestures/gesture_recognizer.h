// A gesture recogniser watches the touches of the view it is attached to (and of that view's
// subviews) and calls its actions when it sees its gesture. Recognisers of one touch sequence
// compete: when one recognises, the others fail unless a delegate lets them recognise together;
// one may have to wait for another to fail first. Subclasses (tap, long press, pan, ...) read
// touches and ask for state changes with setState(). Created with std::make_shared; the view
// holds its recognisers, a recogniser holds its view, delegate and targets weakly.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/controls/target_action.h"
#include "platform/ui/gestures/touch.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class GestureRecognizer;
class View;

namespace detail {
class GestureArena;
}

enum class GestureRecognizerState {
  Possible,
  Began,
  Changed,
  Ended,
  Cancelled,
  Failed,
  Recognized = Ended,
};

// Every operation is optional: nullopt means "not answered" and the default applies.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;

  // Default: true.
  virtual std::optional<bool> gestureRecognizerShouldBegin(
      const std::shared_ptr<GestureRecognizer>& gestureRecognizer) {
    return std::nullopt;
  }
  // Default: false (one recogniser wins).
  virtual std::optional<bool> shouldRecognizeSimultaneouslyWithGestureRecognizer(
      const std::shared_ptr<GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<GestureRecognizer>& other) {
    return std::nullopt;
  }
  // True: `gestureRecognizer` waits until `other` fails. Default: false.
  virtual std::optional<bool> shouldRequireFailureOfGestureRecognizer(
      const std::shared_ptr<GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<GestureRecognizer>& other) {
    return std::nullopt;
  }
  // True: `other` waits until `gestureRecognizer` fails. Default: false.
  virtual std::optional<bool> shouldBeRequiredToFailByGestureRecognizer(
      const std::shared_ptr<GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<GestureRecognizer>& other) {
    return std::nullopt;
  }
  // False keeps the touch from the recogniser. Default: true.
  virtual std::optional<bool> shouldReceiveTouch(
      const std::shared_ptr<GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<Touch>& touch) {
    return std::nullopt;
  }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  GestureRecognizer() = default;
  virtual ~GestureRecognizer();

  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // `action` is a member function of the target's class taking nothing or the recogniser
  // (as a shared_ptr to GestureRecognizer or to the concrete class).
  template <class Target, class Action>
  void addTarget(const std::shared_ptr<Target>& target, Action action) {
    actions_.add(target, action, 1);
  }
  void addAction(std::function<void(const std::shared_ptr<GestureRecognizer>&)> block);
  // Null removes every target.
  void removeTarget(const std::shared_ptr<void>& target) { actions_.remove(target, 1); }

  GestureRecognizerState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  // Disabling a recogniser in the middle of its gesture cancels it.
  void setEnabled(bool enabled);
  // When true (the default) a recognised gesture cancels the touches of the views under it.
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  // Kept for code that sets them; touches are never delayed here.
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
  bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
  void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }

  std::shared_ptr<View> view() const { return view_.lock(); }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // This recogniser waits for `other` to fail before it recognises (and fails if `other`
  // recognises). `other` is held weakly.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
  // The recognisers this one waits for (those still alive).
  std::vector<std::shared_ptr<GestureRecognizer>> requiredToFail() const;

  // The centre of the current touches (or of the last ones) in `view`; null means the root's.
  Point locationInView(const View* view) const;
  size_t numberOfTouches() const { return touches_.size(); }

  // Whether recognising this gesture makes `other` fail (and the reverse). Default: true.
  virtual bool canPreventGestureRecognizer(const GestureRecognizer& other) const { return true; }
  virtual bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const {
    return true;
  }

  // Used by the touch dispatcher: hands a touch phase to the recogniser.
  void deliver(TouchPhase phase, const TouchSet& touches, const Event& event);
  // True while touches should reach the recogniser.
  bool receivesTouches() const;

 protected:
  virtual void touchesBegan(const TouchSet& touches, const Event& event) {}
  virtual void touchesMoved(const TouchSet& touches, const Event& event) {}
  virtual void touchesEnded(const TouchSet& touches, const Event& event) {}
  virtual void touchesCancelled(const TouchSet& touches, const Event& event) {}
  // Back to Possible after a touch sequence is over; subclasses drop what they tracked.
  virtual void reset() {}

  // Asks for a change of state. Within a touch sequence the change goes through the
  // competition with the other recognisers: a wish to begin or recognise may wait (for
  // recognisers this one requires to fail) or turn into a failure. Actions are called on
  // Began, Changed, Ended and Cancelled.
  void setState(GestureRecognizerState state);

  const TouchSet& touches() const { return touches_; }
  // The root-view location of the centre of the current (or last) touches.
  Point centroidInRoot() const { return lastCentroid_; }
  std::shared_ptr<View> rootView() const;

 private:
  friend class View;
  friend class detail::GestureArena;

  void sendActions();
  void resetForNextSequence();

  TargetActionList<GestureRecognizer> actions_;
  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
  bool delaysTouchesEnded_ = true;
  std::weak_ptr<View> view_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
  std::weak_ptr<detail::GestureArena> arena_;
  TouchSet touches_;
  Point lastCentroid_;
  std::weak_ptr<View> root_;
};

}  // namespace ui
