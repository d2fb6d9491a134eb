// Keeps the first responder in view above the keyboard. When the keyboard comes up (or the
// first responder changes while it is up) and the responder's bottom edge, plus
// keyboardDistanceFromTextField, would be under the keyboard (and, with the automatic toolbar
// on, under the kToolbarHeight-point toolbar riding on it), the manager first scrolls the
// nearest scroll view around the responder (widening its bottom inset by what the keyboard
// covers of it), then moves the responder's container (the window's subview holding it) up by
// what is still missing. When the keyboard goes down, or the manager is switched off, both are
// put back. The toolbar itself is not drawn; it only takes its room.
//
// One per process (on by default, toolbar on); reset on a simulated relaunch. Main thread only.
#pragma once

#include <memory>

#include "platform/base/notification_center.h"
#include "platform/ui/views/geometry.h"

namespace ui {
class ScrollView;
class View;
}  // namespace ui

namespace kits {

class KeyboardManager {
 public:
  static constexpr double kToolbarHeight = 44;

  static KeyboardManager& sharedManager();

  KeyboardManager(const KeyboardManager&) = delete;
  KeyboardManager& operator=(const KeyboardManager&) = delete;

  bool isEnabled() const { return enabled_; }
  // Switching off puts back what was moved; switching on with the keyboard up moves at once.
  void setEnable(bool enabled);
  bool isEnableAutoToolbar() const { return autoToolbar_; }
  void setEnableAutoToolbar(bool enabled);
  // Room kept between the responder and the keyboard (10 by default).
  double keyboardDistanceFromTextField() const { return distance_; }
  void setKeyboardDistanceFromTextField(double distance);

  // How far the container is moved up now, and how far the scroll view was scrolled for the
  // keyboard (for tests).
  double movedDistance() const { return moved_; }
  double scrolledDistance() const { return scrolled_; }

 private:
  KeyboardManager() = default;
  void reset();
  void observe();
  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);
  // Moves things so the first responder clears a keyboard at `keyboardFrame` (screen).
  void adjust(const ui::Rect& keyboardFrame, double duration);
  void restore(double duration);
  void restoreScrollView(double duration);

  bool enabled_ = true;
  bool autoToolbar_ = true;
  double distance_ = 10;
  bool observing_ = false;
  std::shared_ptr<base::NotificationObserver> showObserver_;
  std::shared_ptr<base::NotificationObserver> hideObserver_;

  std::weak_ptr<ui::View> container_;
  ui::Rect containerFrame_;
  double moved_ = 0;
  std::weak_ptr<ui::ScrollView> scrollView_;
  ui::EdgeInsets scrollInset_;
  double scrolled_ = 0;
};

}  // namespace kits
