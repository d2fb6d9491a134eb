// Reporting another user, opened with the reported user's id. For now only its bar; the reasons,
// the text and the screenshots grow here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLReportOtherViewController : public TVLBaseViewController {
 public:
  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }

  void viewDidLoad() override;

 private:
  std::string userID_;
};
