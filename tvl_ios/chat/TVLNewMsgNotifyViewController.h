// The new-message settings screen, pushed from the settings. For now it shows its bar with the
// back button; the three switches of the chat module grow here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLNewMsgNotifyViewController : public TVLBaseViewController {
 public:
  TVLNewMsgNotifyViewController() { setHidesBottomBarWhenPushed(true); }

  void viewDidLoad() override;

 private:
};
