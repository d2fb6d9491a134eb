// The launch form: the activity an invitation is launched for comes in with setActivityInfo
// (the hand-off dictionary, TVLLaunchGate.h). For now the form is only its bar; the fields, the
// publish request and the credit step grow here. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLLaunchInvitationViewController : public TVLBaseViewController {
 public:
  TVLLaunchInvitationViewController();
  ~TVLLaunchInvitationViewController() override;

  void viewDidLoad() override;

  void setActivityInfo(const base::Value& activityInfo);
  // An empty dictionary until set.
  const base::Value& activityInfo() const { return *activityInfo_; }

 private:
  void leftBtnEvent();

  std::unique_ptr<base::Value> activityInfo_;
};
