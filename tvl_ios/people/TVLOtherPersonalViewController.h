// Another user's page, pushed with the user's id (also the user's messaging person id). For now
// only its bar; the profile grows here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLOtherPersonalViewController : public TVLBaseViewController {
 public:
  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }
  void viewDidLoad() override;

 private:
  std::string userID_;
};
