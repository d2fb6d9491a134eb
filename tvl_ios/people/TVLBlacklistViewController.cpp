/*
 * Titles the blacklist screen's bar and wires its back button to the base back action.
 */
#include "tvl_ios/people/TVLBlacklistViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLBlacklistViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("黑名单", "", std::nullopt, &TVLBaseViewController::backAction);
}
