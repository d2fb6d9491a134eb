/*
 * Holds the activity an invitation is launched for and shows the form's bar, whose left button
 * goes back. setActivityInfo replaces the empty dictionary the constructor made.
 */
#include "tvl_ios/invitation/launch/TVLLaunchInvitationViewController.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/ui/controllers/navigation_controller.h"

TVLLaunchInvitationViewController::TVLLaunchInvitationViewController()
    : activityInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLLaunchInvitationViewController::~TVLLaunchInvitationViewController() = default;

void TVLLaunchInvitationViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("发起邀约", "", std::nullopt,
                        &TVLLaunchInvitationViewController::leftBtnEvent, nullptr);
}

void TVLLaunchInvitationViewController::setActivityInfo(const base::Value& activityInfo) {
  *activityInfo_ = activityInfo;
}

void TVLLaunchInvitationViewController::leftBtnEvent() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
