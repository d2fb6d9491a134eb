// Registration step one, where account-only actions land when nobody is signed in (presented as
// the root of a new navigation controller). For now only its bar; the phone, captcha and password
// steps grow here. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLRegisterStepOneVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
  void dismissVC();
};
