// The end of launching an invitation, pushed by the final step after a publish: the amount
// paid, "查看详情" opening the new invitation (hidden when the answer named none), and the bar's
// "排行" and "个人", which show the invitations or the me tab and take the launch flow's stack
// back to its root. When the application may show no notification at all it suggests switching
// them on ("去设置" opens the app's settings page). Requests nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLLaunchOverViewController : public TVLBaseViewController {
 public:
  TVLLaunchOverViewController() { setHidesBottomBarWhenPushed(true); }

  void setCreditNum(const std::string& creditNum) { creditNum_ = creditNum; }
  const std::string& creditNum() const { return creditNum_; }
  void setInviteID(const std::string& inviteID) { inviteID_ = inviteID; }
  const std::string& inviteID() const { return inviteID_; }

  void viewDidLoad() override;

  void gotoDetailVC();
  void gotoInvitationVC();
  void gotoPersonalVC();
  // Presents the notification suggestion when no notification type is allowed; answers whether
  // it did.
  bool isNotAllowedNotification();

  const std::shared_ptr<ui::Label>& paidLabel() const { return paidLabel_; }
  const std::shared_ptr<ui::Button>& detailButton() const { return detailButton_; }

 private:
  void buildContent();
  void showTab(size_t index);

  std::string creditNum_;
  std::string inviteID_;
  std::shared_ptr<ui::Label> paidLabel_;
  std::shared_ptr<ui::Button> detailButton_;
};
