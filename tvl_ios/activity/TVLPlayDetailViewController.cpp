/*
 * Gives the activity detail screen its titled bar, whose left button runs the shared back action.
 */
#include "tvl_ios/activity/TVLPlayDetailViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLPlayDetailViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("活动详情", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
