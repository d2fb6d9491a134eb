/*
 * Gives the activation screen its "激活帐号" bar, whose button dismisses the screen with animation and
 * no completion.
 */
#include "tvl_ios/account/TVLRegisterActiveViewController.h"

#include <optional>

void TVLRegisterActiveViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("激活帐号", "", std::nullopt, &TVLRegisterActiveViewController::dismissVC,
                        nullptr);
}

void TVLRegisterActiveViewController::dismissVC() {
  dismissViewControllerAnimated(true, nullptr);
}
