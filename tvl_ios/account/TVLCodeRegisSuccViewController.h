// The code-activation success screen. For now it carries whether it was presented (its close
// button then dismisses it) and shows its bar; the account module's outcome screen grows here.
// Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLCodeRegisSuccViewController : public TVLBaseViewController {
 public:
  bool isPresent() const { return isPresent_; }
  void setIsPresent(bool present) { isPresent_ = present; }

  void viewDidLoad() override;

 private:
  void close();

  bool isPresent_ = false;
};
