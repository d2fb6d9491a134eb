// Driving alerts: find the alert, action sheet or alert controller shown last and
// tap its buttons through the touch dispatcher (hit-testing and controls take part, as with a
// finger). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controllers/alert_box.h"

namespace ui::driving {

// The card shown last and still on screen; null when none is.
std::shared_ptr<AlertBoxView> visibleAlert();
// The visible alert whose owner (an alert view or action sheet) has `tag`; null when none.
std::shared_ptr<AlertBoxView> visibleAlertWithTag(long tag);
// Taps the button with the owner's `index` / with `title` on the visible alert. False when
// there is no visible alert or no such button.
bool tapAlertButton(long index);
bool tapAlertButton(const std::string& title);

}  // namespace ui::driving
