// The daily check-in board. For now only its bar; the board, its filter and its input bar grow
// here with the activities module. Created with a plain initialiser and pushed. Main thread
// only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLWantToPlayViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
};
