/*
 * Builds the tribe information screen's bar: a title, a back action and no right-hand action.
 */
#include "tvl_ios/chat/tribe/TVLTribeInfoViewController.h"

void TVLTribeInfoViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("群资料", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
}
