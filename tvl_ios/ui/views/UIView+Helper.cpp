/*
 * Helpers over one view and its tree. Corner rounding sets the layer radius and clips to it. The
 * tree walks go down through subviews, depth first, while the controller lookup goes up through
 * the responders.
 */
#include "tvl_ios/ui/views/UIView+Helper.h"

#include "platform/ui/controllers/view_controller.h"

void removeAllSubviews(ui::View& view) {
  // A copy is walked, so each removal cannot disturb the sequence being iterated.
  std::vector<std::shared_ptr<ui::View>> subviews = view.subviews();
  for (const std::shared_ptr<ui::View>& subview : subviews) subview->removeFromSuperview();
}

void cutCornersWithRadius(ui::View& view, double radius) {
  view.layer().setCornerRadius(radius);
  view.setClipsToBounds(true);
}

void cutCorners(ui::View& view) {
  // A square 80 points wide gets a radius of 40 and becomes a circle.
  cutCornersWithRadius(view, view.bounds().width() / 2);
}

std::shared_ptr<ui::ViewController> viewController(const ui::View& view) {
  // Starts at the view's next responder, not the view itself, and stops at the first null.
  for (std::shared_ptr<ui::Responder> next = view.nextResponder(); next;
       next = next->nextResponder()) {
    if (auto controller = std::dynamic_pointer_cast<ui::ViewController>(next)) return controller;
  }
  return nullptr;
}

std::shared_ptr<ui::View> findViewThatIsFirstResponder(ui::View& view) {
  // shared_from_this needs the view to be owned by a shared_ptr.
  if (view.isFirstResponder()) return std::static_pointer_cast<ui::View>(view.shared_from_this());
  for (const std::shared_ptr<ui::View>& subview : view.subviews()) {
    if (auto found = findViewThatIsFirstResponder(*subview)) return found;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ui::View>> descendantViews(const ui::View& view) {
  std::vector<std::shared_ptr<ui::View>> all;
  for (const std::shared_ptr<ui::View>& subview : view.subviews()) {
    all.push_back(subview);
    // Pre-order: for child A with child B, then child C, the result is A, B, C.
    std::vector<std::shared_ptr<ui::View>> below = descendantViews(*subview);
    all.insert(all.end(), below.begin(), below.end());
  }
  return all;
}
