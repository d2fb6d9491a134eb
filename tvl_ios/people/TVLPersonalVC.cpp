/*
 * Builds the me tab's bar, titled "自己" with a right item "设置", and pushes the settings screen from
 * it.
 */
#include "tvl_ios/people/TVLPersonalVC.h"

#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/shell/TVLSettingViewController.h"

void TVLPersonalVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("自己", std::nullopt, "设置", nullptr, &TVLPersonalVC::gotoSetting);
}

void TVLPersonalVC::gotoSetting() {
  // Without a navigation stack the entry does nothing.
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLSettingViewController>(), true);
  }
}
