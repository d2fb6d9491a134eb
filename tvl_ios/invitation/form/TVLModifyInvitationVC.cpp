#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"

#include <nlohmann/json.hpp>

#include "platform/ui/controllers/navigation_controller.h"

TVLModifyInvitationVC::TVLModifyInvitationVC() : activityInfo_(std::make_unique<base::Value>()) {}

TVLModifyInvitationVC::~TVLModifyInvitationVC() = default;

void TVLModifyInvitationVC::setActivityInfo(base::Value activityInfo) {
  *activityInfo_ = std::move(activityInfo);
}

void TVLModifyInvitationVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("", "", std::nullopt, &TVLModifyInvitationVC::leftBtnEvent, nullptr);
}

void TVLModifyInvitationVC::leftBtnEvent() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
