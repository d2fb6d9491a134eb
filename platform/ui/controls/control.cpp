/*
 * Turns touches into control events. touchesBegan highlights the control and sends touch down,
 * touchesMoved follows whether the touch is still inside and sends drag events, and touchesEnded
 * or touchesCancelled clear the highlight and send touch up or cancel. Only the first touch of
 * each set is read. Subclass tracking hooks run before the events are sent, and the state setters
 * report real changes through stateDidChange.
 */
#include "platform/ui/controls/control.h"

#include "platform/ui/gestures/swipe_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace ui {

void Control::addAction(std::function<void(const std::shared_ptr<Control>&)> block,
                        ControlEvents events) {
  // The event argument is dropped, since the block takes only the sender.
  actions_.addBlock([block = std::move(block)](const std::shared_ptr<Control>& sender,
                                               const Event*) { block(sender); },
                    events);
}

void Control::removeTarget(const std::shared_ptr<void>& target, ControlEvents events) {
  actions_.remove(target, events);
}

void Control::sendActionsForControlEvents(ControlEvents events, const Event* event) {
  // The sender is the control's own shared pointer, taken from sharedView().
  std::shared_ptr<Control> self = std::static_pointer_cast<Control>(sharedView());
  actions_.send(self, events, event);
}

void Control::setEnabled(bool enabled) {
  // Setting the same value returns early, so stateDidChange runs only on real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Disabling clears the highlight directly; the one stateDidChange call covers both changes.
  if (!enabled) highlighted_ = false;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateDidChange();
}

ControlState Control::state() const {
  // The flags are ORed together; highlighted and selected gives 1 | 4 = 5.
  ControlState s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  horizontal_ = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  vertical_ = a;
  setNeedsLayout();
}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
  if (!enabled_ || touches.empty()) {
    View::touchesBegan(touches, event);
    return;
  }
  // A strong reference held for the rest of the call keeps the control alive if an action drops
  // its last other owner.
  std::shared_ptr<View> keep = sharedView();
  const Touch& touch = *touches.front();
  touchInside_ = true;
  // If the begin hook returns false, only the continue and end hooks are skipped; events are still
  // sent.
  tracking_ = beginTrackingWithTouch(touch, event);
  setHighlighted(true);
  ControlEvents events = ControlEventTouchDown;
  // A second tap in a double tap sends TouchDown | TouchDownRepeat.
  if (touch.tapCount() > 1) events |= ControlEventTouchDownRepeat;
  sendActionsForControlEvents(events, event);
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
  if (!enabled_ || touches.empty()) {
    View::touchesMoved(touches, event);
    return;
  }
  std::shared_ptr<View> keep = sharedView();
  const Touch& touch = *touches.front();
  bool inside = pointInside(touch.locationInView(this), event);
  bool wasInside = touchInside_;
  touchInside_ = inside;
  setHighlighted(inside);
  if (tracking_) tracking_ = continueTrackingWithTouch(touch, event);
  ControlEvents events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  // Enter and exit are added only on the move that crosses the boundary; other moves send just
  // inside or outside drags.
  if (inside != wasInside)
    events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
  sendActionsForControlEvents(events, event);
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
  if (!enabled_ || touches.empty()) {
    View::touchesEnded(touches, event);
    return;
  }
  std::shared_ptr<View> keep = sharedView();
  const Touch& touch = *touches.front();
  bool inside = pointInside(touch.locationInView(this), event);
  // The end hook runs while tracking_ and touchInside_ still hold their values from the touch.
  if (tracking_) endTrackingWithTouch(touch, event);
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside,
                              event);
}

void Control::touchesCancelled(const TouchSet& touches, const Event* event) {
  // No touch is read here, so an empty set goes through the cancel path.
  if (!enabled_) {
    View::touchesCancelled(touches, event);
    return;
  }
  std::shared_ptr<View> keep = sharedView();
  if (tracking_) cancelTrackingWithEvent(event);
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEventTouchCancel, event);
}

bool Control::preventsGestureRecognizer(const GestureRecognizer& recognizer) const {
  if (!enabled_) return false;
  // Only one-finger single-tap recognisers are blocked, so double taps still work; every swipe
  // recogniser is blocked, and a disabled control blocks none.
  if (auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer)) {
    return tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
  }
  return dynamic_cast<const SwipeGestureRecognizer*>(&recognizer) != nullptr;
}

}  // namespace ui
