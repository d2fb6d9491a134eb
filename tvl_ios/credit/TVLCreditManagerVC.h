// The credit screen: the balance and the recharge packages. For now only its bar; the balance
// and packages grow here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLCreditManagerVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
  void leftBtnEvent();
};
