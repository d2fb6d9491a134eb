/*
 * Numbers the sheet's buttons, picks a host view, and wraps the shared ButtonAlert box with the
 * delegate's will and did callbacks for presenting, tapping and dismissing. Each delegate call
 * gets the sheet's own shared pointer, taken from sharedView.
 */
#include "platform/ui/controllers/action_sheet.h"

#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"

namespace ui {

ActionSheet::ActionSheet(std::optional<std::string> title,
                         std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : ButtonAlert(std::move(title)), delegate_(std::move(delegate)) {
  if (destructiveButtonTitle) destructiveIndex_ = addButtonWithTitle(*destructiveButtonTitle);
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
}

std::shared_ptr<ActionSheet> ActionSheet::shared() {
  return std::static_pointer_cast<ActionSheet>(sharedView());
}

long ActionSheet::firstOtherButtonIndex() const {
  // Returns the lowest index that is neither cancel nor destructive, or -1 when every button is
  // one of those two.
  for (long i = 0; i < numberOfButtons(); ++i) {
    if (i != cancelButtonIndex() && i != destructiveIndex_) return i;
  }
  return -1;
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  std::shared_ptr<ActionSheet> self = shared();
  // A sheet already visible, or not held by a shared pointer, is not shown and the delegate hears
  // nothing.
  if (isVisible() || !self) return;
  if (auto d = delegate()) d->willPresentActionSheet(self);
  std::shared_ptr<View> host = view ? view->window() : nullptr;
  if (!host) host = Application::sharedApplication().keyWindow();
  // With neither the view's window nor a key window, the view's root hosts the sheet; a null view
  // leaves the host null.
  if (!host && view) host = view->rootView();
  showBox(AlertBoxView::Kind::Sheet, std::nullopt, destructiveIndex_, host);
  if (auto d = delegate()) d->didPresentActionSheet(self);
}

void ActionSheet::tapped(long index) {
  std::shared_ptr<ActionSheet> self = shared();
  if (!isVisible()) return;
  if (auto d = delegate()) d->clickedButtonAtIndex(self, index);
  // The clicked callback always comes before the will and did dismiss callbacks, with the same
  // index.
  dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(long buttonIndex, bool animated) {
  std::shared_ptr<ActionSheet> self = shared();
  if (!isVisible()) return;
  if (auto d = delegate()) d->willDismissWithButtonIndex(self, buttonIndex);
  hideBox();
  if (auto d = delegate()) d->didDismissWithButtonIndex(self, buttonIndex);
}

}  // namespace ui
