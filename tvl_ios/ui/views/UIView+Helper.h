// Small view helpers: a tap handler, corner rounding, and walks over the view tree.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace ui {
class ViewController;
}

// Turns user interaction on and sends single taps on `view` to `target`'s `action` (a member
// function taking nothing or the recogniser).
template <class Target, class Action>
void addTapAction(ui::View& view, Action action, const std::shared_ptr<Target>& target) {
  view.setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(target, action);
  view.addGestureRecognizer(tap);
}

void removeAllSubviews(ui::View& view);
// Rounds the corners by `radius` and clips to them.
void cutCornersWithRadius(ui::View& view, double radius);
// Rounds the corners by half the width.
void cutCorners(ui::View& view);

// The first view controller along the view's responders; null when there is none.
std::shared_ptr<ui::ViewController> viewController(const ui::View& view);
// The first responder among the view and its descendants (depth first), or null.
std::shared_ptr<ui::View> findViewThatIsFirstResponder(ui::View& view);
// Every descendant, each followed by its own descendants.
std::vector<std::shared_ptr<ui::View>> descendantViews(const ui::View& view);
