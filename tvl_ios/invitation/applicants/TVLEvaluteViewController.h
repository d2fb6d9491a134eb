// The evaluation of one ended invitation by the launcher or a participant. For now only its
// bar, keeping the invitation id; the evaluations grow here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLEvaluteViewController : public TVLBaseViewController {
 public:
  explicit TVLEvaluteViewController(std::string invitationID);

  const std::string& invitationID() const { return invitationID_; }
  void viewDidLoad() override;

 private:
  void leftBtnEvent();
  std::string invitationID_;
};
