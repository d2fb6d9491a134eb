/*
 * Gives the code-activation success screen its bar, whose button closes the screen: a presented
 * screen is dismissed, otherwise it is popped off its navigation stack.
 */
#include "tvl_ios/account/TVLCodeRegisSuccViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLCodeRegisSuccViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("", "", std::nullopt, &TVLCodeRegisSuccViewController::close);
}

void TVLCodeRegisSuccViewController::close() {
  if (isPresent_) {
    dismissViewControllerAnimated(true);
  } else if (auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}
