#include "tvl_ios/credit/TVLCreditManagerVC.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLCreditManagerVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("", "", std::nullopt, &TVLCreditManagerVC::leftBtnEvent, nullptr);
}

void TVLCreditManagerVC::leftBtnEvent() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
