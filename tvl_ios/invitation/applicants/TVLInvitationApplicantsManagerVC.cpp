#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"

#include "platform/ui/controllers/navigation_controller.h"

TVLInvitationApplicantsManagerVC::TVLInvitationApplicantsManagerVC(std::string invitationID,
                                                                   std::string poster,
                                                                   bool isInvitEnd)
    : invitationID_(std::move(invitationID)), poster_(std::move(poster)), isInvitEnd_(isInvitEnd) {}

void TVLInvitationApplicantsManagerVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("", "", std::nullopt, &TVLInvitationApplicantsManagerVC::leftBtnEvent,
                        nullptr);
}

void TVLInvitationApplicantsManagerVC::leftBtnEvent() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
