// The discover tab's screen (tab 2). For now it shows its bar; the activity lists of the
// activities module grow here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLPlayListVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;
};
