// A view that turns touches into control events (touch down, touch up inside, value
// changed, ...) and sends them to its targets' actions. It has states (highlighted while a
// touch is on it, selected, disabled). A disabled control tracks no touches. Single taps on a
// control are the control's: tap recognisers of views behind it do not begin.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/controls/target_action.h"
#include "platform/ui/views/view.h"

namespace ui {

using ControlEvents = unsigned;
enum : ControlEvents {
  ControlEventTouchDown = 1 << 0,
  ControlEventTouchDownRepeat = 1 << 1,
  ControlEventTouchDragInside = 1 << 2,
  ControlEventTouchDragOutside = 1 << 3,
  ControlEventTouchDragEnter = 1 << 4,
  ControlEventTouchDragExit = 1 << 5,
  ControlEventTouchUpInside = 1 << 6,
  ControlEventTouchUpOutside = 1 << 7,
  ControlEventTouchCancel = 1 << 8,
  ControlEventValueChanged = 1 << 12,
  ControlEventEditingDidBegin = 1 << 16,
  ControlEventEditingChanged = 1 << 17,
  ControlEventEditingDidEnd = 1 << 18,
  ControlEventEditingDidEndOnExit = 1 << 19,
  ControlEventAllTouchEvents = 0x00000FFF,
  ControlEventAllEditingEvents = 0x000F0000,
  ControlEventAllEvents = 0xFFFFFFFF,
};

using ControlState = unsigned;
enum : ControlState {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1 << 0,
  ControlStateDisabled = 1 << 1,
  ControlStateSelected = 1 << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  using View::View;

  // `action` is a member function of the target's class taking nothing, the sender (as a
  // shared_ptr to Control or to the concrete class), or the sender and the event.
  template <class Target, class Action>
  void addTarget(const std::shared_ptr<Target>& target, Action action, ControlEvents events) {
    actions_.add(target, action, events);
  }
  void addAction(std::function<void(const std::shared_ptr<Control>& sender)> block,
                 ControlEvents events);
  // Null removes the events from every target and block.
  void removeTarget(const std::shared_ptr<void>& target, ControlEvents events);
  // The events some action listens to.
  ControlEvents allControlEvents() const { return actions_.allEvents(); }
  // Calls the actions of `events` now (also how a test "taps" a control without touches).
  void sendActionsForControlEvents(ControlEvents events, const Event* event = nullptr);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  ControlState state() const;

  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return vertical_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Touch tracking, for subclasses: return false from begin to stop tracking the touch.
  virtual bool beginTrackingWithTouch(const Touch& touch, const Event* event) { return true; }
  virtual bool continueTrackingWithTouch(const Touch& touch, const Event* event) { return true; }
  virtual void endTrackingWithTouch(const Touch& touch, const Event* event) {}
  virtual void cancelTrackingWithEvent(const Event* event) {}

  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

  bool preventsGestureRecognizer(const GestureRecognizer& recognizer) const override;

 protected:
  // Called after enabled, selected or highlighted change.
  virtual void stateDidChange() {}

 private:
  TargetActionList<Control> actions_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  ContentHorizontalAlignment horizontal_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment vertical_ = ContentVerticalAlignment::Center;
};

}  // namespace ui
