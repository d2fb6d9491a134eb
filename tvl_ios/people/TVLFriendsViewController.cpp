/*
 * Gives the friends tab its bar, titled "朋友", with neither side item.
 */
#include "tvl_ios/people/TVLFriendsViewController.h"

void TVLFriendsViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("朋友", std::nullopt, std::nullopt);
}
