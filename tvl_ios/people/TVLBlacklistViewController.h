// The blacklist screen, pushed from the settings. For now it shows its bar with the back button;
// the list of the people module grows here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLBlacklistViewController : public TVLBaseViewController {
 public:
  TVLBlacklistViewController() { setHidesBottomBarWhenPushed(true); }

  void viewDidLoad() override;

 private:
};
