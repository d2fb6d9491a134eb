// The launcher's management of the people who signed up for one invitation. For now only its
// bar, keeping its inputs; the applicant pages grow here. Main thread only.
#pragma once

#include <string>

#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLInvitationApplicantsManagerVC : public TVLBaseViewController {
 public:
  TVLInvitationApplicantsManagerVC(std::string invitationID, std::string poster, bool isInvitEnd);

  void setIsNeedCredit(bool isNeedCredit) { isNeedCredit_ = isNeedCredit; }
  bool isNeedCredit() const { return isNeedCredit_; }
  const std::string& invitationID() const { return invitationID_; }
  const std::string& poster() const { return poster_; }
  bool isInvitEnd() const { return isInvitEnd_; }
  void viewDidLoad() override;

 private:
  void leftBtnEvent();
  std::string invitationID_;
  std::string poster_;
  bool isInvitEnd_ = false;
  bool isNeedCredit_ = false;
};
