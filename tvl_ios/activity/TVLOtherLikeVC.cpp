/*
 * Gives the liked-activities screen its titled bar with a back button.
 */
#include "tvl_ios/activity/TVLOtherLikeVC.h"

void TVLOtherLikeVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("TA喜欢的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
