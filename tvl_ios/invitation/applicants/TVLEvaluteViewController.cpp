/*
 * Shows the invitation evaluation screen's bar titled 约会评价, whose left button pops the screen off
 * its navigation stack.
 */
#include "tvl_ios/invitation/applicants/TVLEvaluteViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

TVLEvaluteViewController::TVLEvaluteViewController(std::string invitationID)
    : invitationID_(std::move(invitationID)) {}

void TVLEvaluteViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("约会评价", "", std::nullopt, &TVLEvaluteViewController::leftBtnEvent,
                        nullptr);
}

void TVLEvaluteViewController::leftBtnEvent() {
  // Without a navigation controller the button does nothing.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
