/*
 * Adds a delegate-driven alert view on top of ButtonAlert. The constructor adds the cancel button
 * first and then the others, so indices follow that order. show notifies the delegate before and
 * after showBox. A tap reports the clicked index and then dismisses, which notifies will- and
 * did-dismiss around hideBox. Each of these does nothing unless the alert is visible.
 */
#include "platform/ui/controllers/alert_view.h"

#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"

namespace ui {

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : ButtonAlert(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
}

std::shared_ptr<AlertView> AlertView::shared() {
  return std::static_pointer_cast<AlertView>(sharedView());
}

// Returns the lowest index that is not the cancel button, e.g. 1 when cancel is 0, and −1 when
// every button is the cancel or there are none.
long AlertView::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelButtonIndex()) return i;
  }
  return -1;
}

void AlertView::show() {
  std::shared_ptr<AlertView> self = shared();
  // Showing again while visible is ignored. An alert not owned by a shared_ptr has no self to hand
  // the delegate and is never shown.
  if (isVisible() || !self) return;
  if (auto d = delegate()) d->willPresentAlertView(self);
  showBox(AlertBoxView::Kind::Alert, message_, -1, Application::sharedApplication().keyWindow());
  if (auto d = delegate()) d->didPresentAlertView(self);
}

void AlertView::tapped(long index) {
  std::shared_ptr<AlertView> self = shared();
  if (!isVisible()) return;
  // The delegate hears the click before any dismiss callbacks.
  if (auto d = delegate()) d->clickedButtonAtIndex(self, index);
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long buttonIndex, bool animated) {
  std::shared_ptr<AlertView> self = shared();
  if (!isVisible()) return;
  if (auto d = delegate()) d->willDismissWithButtonIndex(self, buttonIndex);
  hideBox();
  if (auto d = delegate()) d->didDismissWithButtonIndex(self, buttonIndex);
}

}  // namespace ui
