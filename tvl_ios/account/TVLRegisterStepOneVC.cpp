/*
 * Gives registration step one its "注册" bar, whose button dismisses the screen with animation.
 */
#include "tvl_ios/account/TVLRegisterStepOneVC.h"

#include <optional>

void TVLRegisterStepOneVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("注册", "", std::nullopt, &TVLRegisterStepOneVC::dismissVC, nullptr);
}

void TVLRegisterStepOneVC::dismissVC() {
  dismissViewControllerAnimated(true, nullptr);
}
