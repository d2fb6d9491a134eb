// The activation screen, where account-only actions land for an account registered but not
// activated (status 0 or 2). For now only its bar; the activation steps grow here. Main thread
// only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLRegisterActiveViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
  void dismissVC();
};
