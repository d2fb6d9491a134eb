/*
 * Sets up the report screen with the bar "举报" and a left item that runs the base backAction.
 */
#include "tvl_ios/people/TVLReportOtherViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLReportOtherViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("举报", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
