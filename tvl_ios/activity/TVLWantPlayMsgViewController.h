// The check-in prompt shown before the first check-in of a day. For now only its bar; the
// explanation, the "下次不再提示" check box and the check-in request grow here with the
// activities module. Created with a plain initialiser and pushed. Main thread only.
#pragma once

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLWantPlayMsgViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

 private:
};
