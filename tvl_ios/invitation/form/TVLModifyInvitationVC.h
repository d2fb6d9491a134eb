// Modifying a published invitation, pushed with the invitation id and the activity it is for
// ("posterImg", "activityName", "activityID", "activityTime", "activityAddress", "price",
// "activityLink"). For now only its bar, keeping its inputs; the form grows here. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLModifyInvitationVC : public TVLBaseViewController {
 public:
  TVLModifyInvitationVC();
  ~TVLModifyInvitationVC() override;

  void setInvitationID(std::string invitationID) { invitationID_ = std::move(invitationID); }
  void setActivityInfo(base::Value activityInfo);
  const std::string& invitationID() const { return invitationID_; }
  const base::Value& activityInfo() const { return *activityInfo_; }
  void viewDidLoad() override;

 private:
  void leftBtnEvent();
  std::string invitationID_;
  std::unique_ptr<base::Value> activityInfo_;
};
