#include "tvl_ios/activity/TVLPlayListVC.h"

void TVLPlayListVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("发现", std::nullopt, std::nullopt);
}
