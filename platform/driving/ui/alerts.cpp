/*
 * Takes the last entry of AlertBoxView::visibleAlerts as the alert shown last. Its buttons are
 * tapped with tapView, so a tap counts only when hit-testing delivers it to the button.
 */
#include "platform/driving/ui/alerts.h"

#include "platform/driving/ui/touches.h"

namespace ui::driving {
namespace {

bool tapButton(const std::shared_ptr<Button>& button) {
  if (!button) return false;
  // True only when the touch landed on the button itself, not on a subview or on a view above it.
  return tapView(button) == button;
}

}  // namespace

std::shared_ptr<AlertBoxView> visibleAlert() {
  auto list = AlertBoxView::visibleAlerts();
  return list.empty() ? nullptr : list.back();
}

std::shared_ptr<AlertBoxView> visibleAlertWithTag(long tag) {
  auto list = AlertBoxView::visibleAlerts();
  // Searching from the back returns the most recently shown alert when several share a tag.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->ownerTag() == tag) return *it;
  }
  return nullptr;
}

bool tapAlertButton(long index) {
  auto box = visibleAlert();
  return box && tapButton(box->buttonAtIndex(index));
}

bool tapAlertButton(const std::string& title) {
  auto box = visibleAlert();
  return box && tapButton(box->buttonWithTitle(title));
}

}  // namespace ui::driving
