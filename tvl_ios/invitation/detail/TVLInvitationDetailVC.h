// The invitation detail for one invitation id (sent as "inviteID") and the list row it came
// from (none from an invitation card or the launch gate); setIsUser marks that the user opens
// his own open invitation in order to close it. For now the screen is only its bar; the
// detail, sign-up and closing grow here. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/lists/index_path.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLInvitationDetailVC : public TVLBaseViewController {
 public:
  TVLInvitationDetailVC(std::string inviteID, std::optional<ui::IndexPath> indexPath);
  ~TVLInvitationDetailVC() override;

  void viewDidLoad() override;

  const std::string& inviteID() const { return inviteID_; }
  const std::optional<ui::IndexPath>& indexPath() const { return indexPath_; }
  void setIsUser(bool isUser) { isUser_ = isUser; }
  bool isUser() const { return isUser_; }

 private:
  void leftBtnEvent();

  std::string inviteID_;
  std::optional<ui::IndexPath> indexPath_;
  bool isUser_ = false;
};
