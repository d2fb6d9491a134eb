/*
 * Implements the alert view in the same pattern as the action sheet. Buttons are numbered as they
 * are added. Each show builds a fresh alert-kind AlertBoxView with the title and message. A weakly
 * held tap handler leads to tapped, and the delegate is called around presentation and dismissal.
 * Unlike the sheet, the alert attaches only to the key window.
 */
#include "platform/ui/alert_view.h"

#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace ui {

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  // Cancel, when given, is button 0, and the others follow from 1.
  if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(*cancelButtonTitle);
  for (auto& t : otherButtonTitles) addButtonWithTitle(t);
  setBackgroundColor(Color::colorWithWhite(0, 0.4));
  setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
}

std::shared_ptr<AlertView> AlertView::shared() {
  return std::static_pointer_cast<AlertView>(sharedView());
}

long AlertView::addButtonWithTitle(const std::string& title) {
  titles_.push_back(title);
  return static_cast<long>(titles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
  if (index < 0 || index >= numberOfButtons()) return "";
  return titles_[static_cast<size_t>(index)];
}

long AlertView::firstOtherButtonIndex() const {
  for (long i = 0; i < numberOfButtons(); ++i) {
    // Gives 1 when cancel is button 0 and 0 when there is no cancel button; -1 only when no other
    // button exists.
    if (i != cancelIndex_) return i;
  }
  return -1;
}

void AlertView::show() {
  std::shared_ptr<AlertView> self = shared();
  // Does nothing while already visible or when the alert is not owned by a shared_ptr.
  if (visible_ || !self) return;
  if (auto d = delegate()) d->willPresentAlertView(self);
  std::vector<AlertButtonSpec> specs;
  for (long i = 0; i < numberOfButtons(); ++i) {
    specs.push_back({titles_[static_cast<size_t>(i)],
                     i == cancelIndex_ ? AlertButtonStyle::Cancel : AlertButtonStyle::Default, i});
  }
  if (box_) box_->removeFromSuperview();
  box_ = std::make_shared<AlertBoxView>(AlertBoxView::Kind::Alert, title_, message_, specs);
  addSubview(box_);
  std::weak_ptr<AlertView> weak = self;
  // Captured weakly because the alert owns the box; a strong capture would form a cycle.
  box_->setTapHandler([weak](long index) {
    if (auto alert = weak.lock()) alert->tapped(index);
  });
  std::shared_ptr<Window> window = Application::sharedApplication().keyWindow();
  setFrame(window ? window->bounds() : Screen::mainScreen().bounds());
  // Without a key window the alert takes the screen's bounds but joins no superview.
  if (window) window->addSubview(self);
  visible_ = true;
  box_->placeIn(bounds());
  AlertBoxView::alertShown(box_, self);
  if (auto d = delegate()) d->didPresentAlertView(self);
}

void AlertView::layoutSubviews() {
  if (box_) box_->placeIn(bounds());
}

void AlertView::tapped(long index) {
  // Holding self keeps the alert alive through the delegate calls and the removal below.
  std::shared_ptr<AlertView> self = shared();
  if (!visible_) return;
  if (auto d = delegate()) d->clickedButtonAtIndex(self, index);
  dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long buttonIndex, bool animated) {
  std::shared_ptr<AlertView> self = shared();
  if (!visible_) return;
  if (auto d = delegate()) d->willDismissWithButtonIndex(self, buttonIndex);
  // Cleared before the did-dismiss call, so a repeated dismissal from a delegate is ignored.
  visible_ = false;
  removeFromSuperview();
  if (box_) AlertBoxView::alertHidden(box_.get());
  if (auto d = delegate()) d->didDismissWithButtonIndex(self, buttonIndex);
}

}  // namespace ui
