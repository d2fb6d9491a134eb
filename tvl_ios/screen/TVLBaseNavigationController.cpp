/*
 * The constructor installs the process-wide hooks, and the push override switches the swipe off
 * before the base push. loadView makes the controller its own delegate, and that is how
 * didShowViewController comes to decide the final state after each screen appears.
 */
#include "tvl_ios/screen/TVLBaseNavigationController.h"

#include "tvl_ios/screen/UIViewController+MethodSwizzling.h"

TVLBaseNavigationController::TVLBaseNavigationController(
    std::shared_ptr<ui::ViewController> rootViewController)
    : ui::NavigationController(std::move(rootViewController)) {
  installBackSwipeHooks();
}

void TVLBaseNavigationController::loadView() {
  ui::NavigationController::loadView();
  if (!delegate()) {
    // A delegate set earlier is kept; the cast holds because sharedController() is this same
    // object.
    setDelegate(std::static_pointer_cast<TVLBaseNavigationController>(sharedController()));
  }
}

void TVLBaseNavigationController::pushViewController(
    const std::shared_ptr<ui::ViewController>& viewController, bool animated) {
  interactivePopGestureRecognizer()->setEnabled(false);
  ui::NavigationController::pushViewController(viewController, animated);
}

void TVLBaseNavigationController::didShowViewController(
    const std::shared_ptr<ui::NavigationController>& navigationController,
    const std::shared_ptr<ui::ViewController>& viewController, bool) {
  // An empty stack counts as not root, which leaves the swipe enabled.
  bool root = !navigationController->viewControllers().empty() &&
              navigationController->viewControllers().front() == viewController;
  navigationController->interactivePopGestureRecognizer()->setEnabled(!root);
}
