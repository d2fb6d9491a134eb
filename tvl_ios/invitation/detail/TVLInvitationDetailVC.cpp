#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"

#include "platform/ui/controllers/navigation_controller.h"

TVLInvitationDetailVC::TVLInvitationDetailVC(std::string inviteID,
                                             std::optional<ui::IndexPath> indexPath)
    : inviteID_(std::move(inviteID)), indexPath_(std::move(indexPath)) {}

TVLInvitationDetailVC::~TVLInvitationDetailVC() = default;

void TVLInvitationDetailVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("邀约详情", "", std::nullopt, &TVLInvitationDetailVC::leftBtnEvent,
                        nullptr);
}

void TVLInvitationDetailVC::leftBtnEvent() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
