// Registration step two, pushed by step one once the captcha is accepted. For now it shows its
// bar with the back button; the personal-information form grows here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLRegisterStepTwoVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
  void backSuperVC();
};
