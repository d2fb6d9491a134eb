// The me tab's screen (tab 4). For now it shows its bar with the settings entry, which pushes
// the settings screen; the profile, credit and invitation-code rows of the people module grow
// here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLPersonalVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

  // The settings entry.
  void gotoSetting();
};
