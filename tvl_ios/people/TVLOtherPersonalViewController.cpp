/*
 * Sets up another user's page with an untitled bar whose left item runs the base backAction.
 */
#include "tvl_ios/people/TVLOtherPersonalViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLOtherPersonalViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
