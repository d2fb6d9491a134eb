/*
 * Gives the check-in board screen its titled bar, whose left button runs the shared back action.
 */
#include "tvl_ios/activity/TVLWantToPlayViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLWantToPlayViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("我已签到", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
