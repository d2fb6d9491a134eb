/*
 * Gives the check-in prompt screen its titled bar, whose left button runs the shared back action.
 */
#include "tvl_ios/activity/TVLWantPlayMsgViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLWantPlayMsgViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("签到", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
