// Another user's liked activities, pushed with the user's id. For now only its bar; the list
// grows here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLOtherLikeVC : public TVLBaseViewController {
 public:
  void setUserID(std::string userID) { userID_ = std::move(userID); }
  const std::string& userID() const { return userID_; }
  void viewDidLoad() override;

 private:
  std::string userID_;
};
