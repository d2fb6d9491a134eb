/*
 * Implements the action sheet. Buttons are numbered as they are added. Each showInView builds a
 * fresh sheet-kind AlertBoxView from the titles, places the sheet over a host view, and hands both
 * to AlertBoxView::alertShown. A tap in the box reaches tapped, which tells the delegate and
 * dismisses. Dismissal calls the delegate before and after removing the view. The sheet must be
 * owned by a shared_ptr to be shown.
 */
#include "platform/ui/action_sheet.h"

#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace ui {

ActionSheet::ActionSheet(std::optional<std::string> title,
                         std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
  // With two other buttons the destructive button is 0, the others are 1 and 2, and cancel is 3.
  if (destructiveButtonTitle) destructiveIndex_ = addButtonWithTitle(*destructiveButtonTitle);
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(*cancelButtonTitle);
  setBackgroundColor(Color::colorWithWhite(0, 0.4));
  setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
}

std::shared_ptr<ActionSheet> ActionSheet::shared() {
  return std::static_pointer_cast<ActionSheet>(sharedView());
}

long ActionSheet::addButtonWithTitle(const std::string& title) {
  titles_.push_back(title);
  return static_cast<long>(titles_.size()) - 1;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
  // Out-of-range indices, including -1 for an absent cancel or destructive button, give an empty
  // title.
  if (index < 0 || index >= numberOfButtons()) return "";
  return titles_[static_cast<size_t>(index)];
}

long ActionSheet::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    // In the layout above this returns 1; with only destructive and cancel buttons it returns -1.
    if (i != cancelIndex_ && i != destructiveIndex_) return i;
  }
  return -1;
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  std::shared_ptr<ActionSheet> self = shared();
  // Showing again while visible, or showing a sheet not owned by a shared_ptr, does nothing.
  if (visible_ || !self) return;
  if (auto d = delegate()) d->willPresentActionSheet(self);
  std::vector<AlertButtonSpec> specs;
  for (long i = 0; i < numberOfButtons(); ++i) {
    // If cancel and destructive share an index, the cancel style wins.
    AlertButtonStyle style = i == cancelIndex_        ? AlertButtonStyle::Cancel
                             : i == destructiveIndex_ ? AlertButtonStyle::Destructive
                                                      : AlertButtonStyle::Default;
    specs.push_back({titles_[static_cast<size_t>(i)], style, i});
  }
  if (box_) box_->removeFromSuperview();
  box_ = std::make_shared<AlertBoxView>(AlertBoxView::Kind::Sheet, title_, std::nullopt, specs);
  addSubview(box_);
  std::weak_ptr<ActionSheet> weak = self;
  // Captured weakly because the sheet owns the box; a strong capture would form a cycle.
  box_->setTapHandler([weak](long index) {
    if (auto sheet = weak.lock()) sheet->tapped(index);
  });
  std::shared_ptr<View> host = view ? view->window() : nullptr;
  if (!host) host = Application::sharedApplication().keyWindow();
  if (!host && view) host = view->rootView();
  setFrame(host ? host->bounds() : Screen::mainScreen().bounds());
  if (host) host->addSubview(self);
  visible_ = true;
  box_->placeIn(bounds());
  AlertBoxView::alertShown(box_, self);
  if (auto d = delegate()) d->didPresentActionSheet(self);
}

void ActionSheet::layoutSubviews() {
  if (box_) box_->placeIn(bounds());
}

void ActionSheet::tapped(long index) {
  // Holding self keeps the sheet alive through the delegate calls and the removal from its
  // superview.
  std::shared_ptr<ActionSheet> self = shared();
  if (!visible_) return;
  if (auto d = delegate()) d->clickedButtonAtIndex(self, index);
  dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(long buttonIndex, bool animated) {
  std::shared_ptr<ActionSheet> self = shared();
  if (!visible_) return;
  if (auto d = delegate()) d->willDismissWithButtonIndex(self, buttonIndex);
  // Cleared before removal and the did-dismiss call, so a nested dismissal from a delegate returns
  // early.
  visible_ = false;
  removeFromSuperview();
  if (box_) AlertBoxView::alertHidden(box_.get());
  if (auto d = delegate()) d->didDismissWithButtonIndex(self, buttonIndex);
}

}  // namespace ui
