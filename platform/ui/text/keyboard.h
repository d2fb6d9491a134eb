// The on-screen keyboard. It comes up when a responder that types text (usesKeyboard()) becomes
// the first responder and goes down when the first responder resigns without another typing
// responder taking over. Each move posts the will-show / will-hide notification at once (user
// info: begin and end frames in screen coordinates, animation duration and curve) and the
// did-show / did-hide notification when the slide is over, on the default notification centre
// with no object. The keyboard is not drawn and takes no touches here. One per process; reset on
// a simulated relaunch. Main thread only.
#pragma once

#include "platform/base/notification.h"
#include "platform/ui/views/geometry.h"

namespace ui {

inline constexpr char KeyboardWillShowNotification[] = "UIKeyboardWillShowNotification";
inline constexpr char KeyboardDidShowNotification[] = "UIKeyboardDidShowNotification";
inline constexpr char KeyboardWillHideNotification[] = "UIKeyboardWillHideNotification";
inline constexpr char KeyboardDidHideNotification[] = "UIKeyboardDidHideNotification";
inline constexpr char KeyboardWillChangeFrameNotification[] =
    "UIKeyboardWillChangeFrameNotification";

// Keys of the notifications' user info. Frames are objects {"x", "y", "width", "height"}.
inline constexpr char KeyboardFrameBeginUserInfoKey[] = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr char KeyboardFrameEndUserInfoKey[] = "UIKeyboardFrameEndUserInfoKey";
inline constexpr char KeyboardAnimationDurationUserInfoKey[] =
    "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr char KeyboardAnimationCurveUserInfoKey[] = "UIKeyboardAnimationCurveUserInfoKey";

// The user info of a keyboard notification, read leniently (zeros for what is missing).
struct KeyboardInfo {
  Rect beginFrame;
  Rect endFrame;
  double animationDuration = 0;
  long animationCurve = 0;
};
KeyboardInfo keyboardInfoFromNotification(const base::Notification& notification);

class Keyboard {
 public:
  static constexpr double kAnimationDuration = 0.25;
  static constexpr long kAnimationCurve = 7;

  static Keyboard& shared();

  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  bool isVisible() const { return visible_; }
  // Points; the setting "keyboard.height" (216 by default).
  double height() const;
  // Where the keyboard is: along the bottom of the screen while up, just below it while down.
  Rect frame() const;

  // Called when the first responder changes; `needed` says whether the new one types text.
  void firstResponderChanged(bool needed);

 private:
  Keyboard() = default;
  Rect frameWhen(bool up) const;
  void post(const char* name, bool up);

  bool visible_ = false;
  unsigned long generation_ = 0;
};

}  // namespace ui
