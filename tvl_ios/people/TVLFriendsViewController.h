// The friends tab's screen (tab 3). For now it shows its bar; the friend lists of the people
// module grow here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLFriendsViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;
};
