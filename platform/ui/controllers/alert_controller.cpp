/*
 * Presents a list of actions as an alert or action sheet by building a fresh AlertBoxView each
 * time the controller's view is about to appear. Each action becomes a button spec whose index is
 * its position in actions_. Taps come back through a weak reference to tapped, which dismisses the
 * controller and then runs the action's handler. The box is registered in the visible alerts on
 * appear, with this controller as owner, and removed on disappear.
 */
#include "platform/ui/controllers/alert_controller.h"

#include "platform/ui/app/screen.h"

namespace ui {

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(
    std::optional<std::string> title, std::optional<std::string> message,
    AlertControllerStyle preferredStyle) {
  return std::make_shared<AlertController>(std::move(title), std::move(message), preferredStyle);
}

AlertController::AlertController(std::optional<std::string> title,
                                 std::optional<std::string> message,
                                 AlertControllerStyle preferredStyle)
    : alertTitle_(std::move(title)), message_(std::move(message)), style_(preferredStyle) {
  if (alertTitle_) setTitle(*alertTitle_);
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
  setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (action) actions_.push_back(std::move(action));
}

void AlertController::loadView() {
  // The full-screen view, black at 40% opacity, is the dimming layer the box sits on.
  auto view = std::make_shared<View>(Screen::mainScreen().bounds());
  view->setBackgroundColor(Color::colorWithWhite(0, 0.4));
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  setView(view);
}

void AlertController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  std::vector<AlertButtonSpec> specs;
  for (size_t i = 0; i < actions_.size(); ++i) {
    AlertButtonStyle style =
        actions_[i]->style() == AlertActionStyle::Cancel        ? AlertButtonStyle::Cancel
        : actions_[i]->style() == AlertActionStyle::Destructive ? AlertButtonStyle::Destructive
                                                                : AlertButtonStyle::Default;
    specs.push_back({actions_[i]->title(), style, static_cast<long>(i)});
  }
  // Rebuilt on every appearance so actions added since the last showing appear; the old box is
  // removed first so cards do not stack.
  if (box_) box_->removeFromSuperview();
  box_ = std::make_shared<AlertBoxView>(
      style_ == AlertControllerStyle::Alert ? AlertBoxView::Kind::Alert : AlertBoxView::Kind::Sheet,
      alertTitle_, message_, specs);
  view()->addSubview(box_);
  box_->placeIn(view()->bounds());
  // Weak, so the box's handler does not keep the controller alive; while shown, the registry holds
  // it strongly instead.
  std::weak_ptr<AlertController> weak =
      std::static_pointer_cast<AlertController>(sharedController());
  box_->setTapHandler([weak](long index) {
    if (auto alert = weak.lock()) alert->tapped(index);
  });
  AlertBoxView::alertShown(box_, sharedController());
}

void AlertController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (box_) AlertBoxView::alertHidden(box_.get());
}

void AlertController::viewDidLayoutSubviews() {
  if (box_) box_->placeIn(view()->bounds());
}

void AlertController::tapped(long index) {
  // Out-of-range indices, disabled actions and taps during a dismissal are ignored, so a second
  // tap cannot dismiss twice.
  if (index < 0 || static_cast<size_t>(index) >= actions_.size()) return;
  std::shared_ptr<AlertAction> action = actions_[static_cast<size_t>(index)];
  if (!action->isEnabled() || isBeingDismissed()) return;
  // Holds the controller until this call returns, even if dismissal drops every other reference.
  // The handler runs from the completion, after dismissal.
  std::shared_ptr<ViewController> keep = sharedController();
  dismissViewControllerAnimated(false, [action] {
    if (action->handler()) action->handler()(action);
  });
}

}  // namespace ui
