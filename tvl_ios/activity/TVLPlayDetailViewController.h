// The activity detail, pushed with the activity's "activityID" and the user's open-invitation
// state (TVLActivityListAPIManager.h). For now the screen is only its bar; the detail, its like
// and its launch button grow here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLPlayDetailViewController : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

  void setActivityID(std::string activityID) { activityID_ = std::move(activityID); }
  const std::string& activityID() const { return activityID_; }
  void setIsOnInvite(std::string isOnInvite) { isOnInvite_ = std::move(isOnInvite); }
  const std::string& isOnInvite() const { return isOnInvite_; }

 private:
  std::string activityID_;
  std::string isOnInvite_;
};
