/*
 * Registers the two process-wide hooks that make up the back-swipe rule.
 */
#include "tvl_ios/screen/UIViewController+MethodSwizzling.h"

#include <mutex>

#include "platform/ui/controllers/navigation_controller.h"

void installBackSwipeHooks() {
  // call_once makes repeated calls from every screen constructor register the hooks a single time,
  // even across threads.
  static std::once_flag once;
  std::call_once(once, [] {
    ui::NavigationController::addPushHook(
        [](ui::NavigationController& navigation, ui::ViewController&, bool) {
          navigation.interactivePopGestureRecognizer()->setEnabled(false);
        });
    // Controllers outside a navigation controller are skipped; any other controller re-enables its
    // stack's swipe once it appears.
    ui::ViewController::addViewDidAppearHook([](ui::ViewController& controller, bool) {
      if (auto navigation = controller.navigationController()) {
        navigation->interactivePopGestureRecognizer()->setEnabled(true);
      }
    });
  });
}
