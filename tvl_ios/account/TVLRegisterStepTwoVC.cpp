/*
 * Gives registration step two its "个人信息" bar, whose back button pops the screen; without a
 * navigation controller the button does nothing.
 */
#include "tvl_ios/account/TVLRegisterStepTwoVC.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLRegisterStepTwoVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("个人信息", "", std::nullopt, &TVLRegisterStepTwoVC::backSuperVC);
}

void TVLRegisterStepTwoVC::backSuperVC() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
