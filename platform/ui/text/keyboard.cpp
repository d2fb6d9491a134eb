/*
 * Holds the process's one keyboard state and turns first-responder changes into keyboard
 * notifications whose user info carries frames as x, y, width, height objects, which
 * keyboardInfoFromNotification reads back. Each change posts will-change-frame and will-show or
 * will-hide at once, then flips visibility and schedules the matching did notification after the
 * animation time. A later change, or the relaunch reset, bumps the generation so that a pending
 * did notification is dropped.
 */
#include "platform/ui/text/keyboard.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/views/view.h"

namespace ui {
namespace {

base::Value rectValue(const Rect& r) {
  return base::Value{
      {"x", r.minX()}, {"y", r.minY()}, {"width", r.width()}, {"height", r.height()}};
}

Rect rectFrom(const base::Value& v) {
  return Rect(base::doubleValue(base::member(v, "x")), base::doubleValue(base::member(v, "y")),
              base::doubleValue(base::member(v, "width")),
              base::doubleValue(base::member(v, "height")));
}

}  // namespace

KeyboardInfo keyboardInfoFromNotification(const base::Notification& notification) {
  const base::Value& info = notification.userInfo();
  KeyboardInfo out;
  out.beginFrame = rectFrom(base::member(info, KeyboardFrameBeginUserInfoKey));
  out.endFrame = rectFrom(base::member(info, KeyboardFrameEndUserInfoKey));
  out.animationDuration =
      base::doubleValue(base::member(info, KeyboardAnimationDurationUserInfoKey));
  out.animationCurve = base::intValue(base::member(info, KeyboardAnimationCurveUserInfoKey));
  return out;
}

Keyboard& Keyboard::shared() {
  // On a relaunch the keyboard is hidden and the generation bumped, so did notifications scheduled
  // before it never post.
  static Keyboard& keyboard = base::processWide(new Keyboard, [](auto& k) {
    k.visible_ = false;
    ++k.generation_;
  });
  return keyboard;
}

double Keyboard::height() const {
  double h = base::Settings::shared().real("keyboard.height", 216);
  // Any setting outside (0, 2000), zero and negatives included, falls back to 216.
  return h > 0 && h < 2000 ? h : 216;
}

Rect Keyboard::frameWhen(bool up) const {
  Rect screen = Screen::mainScreen().bounds();
  double h = height();
  // While down the frame starts at the screen's bottom edge, just off screen; on a 568-point
  // screen with height 216 it is y 352 up and y 568 down.
  return Rect(0, up ? screen.maxY() - h : screen.maxY(), screen.width(), h);
}

Rect Keyboard::frame() const {
  return frameWhen(visible_);
}

void Keyboard::post(const char* name, bool up) {
  base::Value info = base::Value::object();
  // The begin frame comes from visible_ as it stands, so post must run before
  // firstResponderChanged updates visible_.
  info[KeyboardFrameBeginUserInfoKey] = rectValue(frameWhen(visible_));
  info[KeyboardFrameEndUserInfoKey] = rectValue(frameWhen(up));
  info[KeyboardAnimationDurationUserInfoKey] = kAnimationDuration;
  info[KeyboardAnimationCurveUserInfoKey] = kAnimationCurve;
  base::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, info);
}

void Keyboard::firstResponderChanged(bool needed) {
  // Only hiding an already hidden keyboard is skipped; moving between two typing responders posts
  // will-show again.
  if (!needed && !visible_) return;
  post(KeyboardWillChangeFrameNotification, needed);
  post(needed ? KeyboardWillShowNotification : KeyboardWillHideNotification, needed);
  visible_ = needed;
  // The captured generation lets the delayed block see whether another change came after it.
  unsigned long generation = ++generation_;
  const char* did = needed ? KeyboardDidShowNotification : KeyboardDidHideNotification;
  // With animations off the delay is zero, but the did notification still goes through
  // dispatchAfter rather than being posted here.
  base::dispatchAfter(View::areAnimationsEnabled() ? kAnimationDuration : 0,
                      [this, generation, did] {
                        if (generation != generation_) return;
                        base::NotificationCenter::defaultCenter().postNotificationName(did);
                      });
}

}  // namespace ui
