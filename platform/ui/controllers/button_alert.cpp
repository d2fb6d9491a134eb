/*
 * Implements the shared alert base. Buttons are kept as a list of titles whose positions are their
 * indexes. showBox turns that list into styled specs for a fresh card, hangs the card on this
 * dimming view, sends its taps back to tapped() through a weak reference and registers the card as
 * shown. hideBox clears visibility, takes the view off its superview and unregisters the card.
 */
#include "platform/ui/controllers/button_alert.h"

#include "platform/ui/app/screen.h"

namespace ui {

ButtonAlert::ButtonAlert(std::optional<std::string> title) : title_(std::move(title)) {
  setBackgroundColor(Color::colorWithWhite(0, 0.4));
  setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
}

long ButtonAlert::addButtonWithTitle(const std::string& title) {
  titles_.push_back(title);
  // The index is the size before the push, so the first button added gets 0, the second 1.
  return static_cast<long>(titles_.size()) - 1;
}

std::string ButtonAlert::buttonTitleAtIndex(long index) const {
  if (index < 0 || index >= numberOfButtons()) return "";
  return titles_[static_cast<size_t>(index)];
}

void ButtonAlert::showBox(AlertBoxView::Kind kind, std::optional<std::string> message,
                          long destructiveIndex, const std::shared_ptr<View>& host) {
  std::shared_ptr<View> self = sharedView();
  std::vector<AlertButtonSpec> specs;
  for (long i = 0; i < numberOfButtons(); ++i) {
    // If the cancel index and `destructiveIndex` name the same button, it is styled Cancel.
    AlertButtonStyle style = i == cancelIndex_       ? AlertButtonStyle::Cancel
                             : i == destructiveIndex ? AlertButtonStyle::Destructive
                                                     : AlertButtonStyle::Default;
    specs.push_back({titles_[static_cast<size_t>(i)], style, i});
  }
  // Showing again replaces the previous card rather than stacking a second one.
  if (box_) box_->removeFromSuperview();
  box_ = std::make_shared<AlertBoxView>(kind, title_, std::move(message), specs);
  addSubview(box_);
  // The handler holds a weak reference so the card does not keep the alert alive; a tap after the
  // alert is destroyed does nothing.
  std::weak_ptr<View> weak = self;
  box_->setTapHandler([weak](long index) {
    if (auto alert = weak.lock()) static_cast<ButtonAlert&>(*alert).tapped(index);
  });
  setFrame(host ? host->bounds() : Screen::mainScreen().bounds());
  if (host) host->addSubview(self);
  visible_ = true;
  box_->placeIn(bounds());
  AlertBoxView::alertShown(box_, self);
}

void ButtonAlert::hideBox() {
  visible_ = false;
  removeFromSuperview();
  if (box_) AlertBoxView::alertHidden(box_.get());
}

void ButtonAlert::layoutSubviews() {
  if (box_) box_->placeIn(bounds());
}

}  // namespace ui
