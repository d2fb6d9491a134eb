/*
 * Decides where tapping launch on an activity leads, from the sign-in state, the site and the
 * invitation state read through Hooks at run time. run() either presents a screen, pushes one, or
 * shows an alert. The alert's tag later picks the action in clickedButtonAtIndex, and the like
 * offer uses the isCollected_ and activityID_ noted during run. Screens go through the weakly held
 * host, so nothing happens once the host is gone.
 */
#include "tvl_ios/activity/shared/TVLLaunchGate.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

base::Value TVLActivityHandOff(const base::Value& record) {
  base::Value handOff = base::Value::object();
  // Keys the record lacks are left out rather than set to null.
  for (const char* key : kTVLActivityHandOffKeys) {
    if (base::hasMember(record, key)) handOff[key] = record.at(key);
  }
  return handOff;
}

std::shared_ptr<TVLLaunchGate> TVLLaunchGate::create(Site site,
                                                     std::weak_ptr<ui::ViewController> host,
                                                     Hooks hooks) {
  return std::make_shared<TVLLaunchGate>(site, std::move(host), std::move(hooks));
}

TVLLaunchGate::TVLLaunchGate(Site site, std::weak_ptr<ui::ViewController> host, Hooks hooks)
    : site_(site), host_(std::move(host)), hooks_(std::move(hooks)) {}

void TVLLaunchGate::run(const base::Value& record) {
  if (!TVLUserPassport::isLogined()) {
    present(std::make_shared<TVLRegisterStepOneVC>());
    return;
  }
  if (site_ == Site::kDiscoverTab || site_ == Site::kActivityDetail) {
    if (TVLUserPassport::needsActivation()) {
      present(std::make_shared<TVLRegisterActiveViewController>());
      return;
    }
  }
  // The detail never notes the like state, since its like hook gets "" and runs its own action.
  if (site_ == Site::kOtherLikedList) noteLikeState(record);
  // A missing hook reads as "", which leads to the launch form.
  std::string state = hooks_.isOnInvite ? hooks_.isOnInvite() : "";
  if (state == "1") {
    if (site_ == Site::kDiscoverTab || site_ == Site::kActivitySearch ||
        site_ == Site::kMyLikedList) {
      noteLikeState(record);
    }
    showAlert(kTVLLaunchGateLikeAlertTag, "当前发起的邀约尚未完成，您可以点击喜欢，让别人看到你",
              "喜欢");
  } else if (state == "3") {
    showAlert(kTVLLaunchGateCloseAlertTag, "当前邀约尚未结束，您可以关闭后，再发起新的邀约",
              "去关闭");
  } else {
    auto form = std::make_shared<TVLLaunchInvitationViewController>();
    form->setActivityInfo(TVLActivityHandOff(record));
    push(form);
  }
}

void TVLLaunchGate::noteLikeState(const base::Value& record) {
  const base::Value& ifCollect = base::member(record, "ifCollect");
  // Only the text "2" counts as liked; a number 2 or a missing key counts as not liked.
  isCollected_ = ifCollect.is_string() && ifCollect.get_ref<const std::string&>() == "2";
  activityID_ = base::stringValue(record, "activityID");
}

void TVLLaunchGate::showAlert(long tag, const std::string& message,
                              const std::string& firstButton) {
  // The gate passes itself as the delegate only weakly, so the site screen must keep holding it
  // for the tap to arrive.
  auto alert = std::make_shared<ui::AlertView>(std::nullopt, message, weak_from_this(), firstButton,
                                               std::vector<std::string>{"接着逛~"});
  alert->setTag(tag);
  alert->show();
}

void TVLLaunchGate::clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                         long buttonIndex) {
  // Index 0 is "喜欢" or "去关闭"; "接着逛~" does nothing.
  if (buttonIndex != 0) return;
  if (alertView->tag() == kTVLLaunchGateLikeAlertTag) {
    bool detail = site_ == Site::kActivityDetail;
    // For example, on the discover tab with isCollected_ true nothing is sent, while on the detail
    // the hook always runs, with an empty id.
    if ((detail || !isCollected_) && hooks_.like) hooks_.like(detail ? "" : activityID_);
  } else if (alertView->tag() == kTVLLaunchGateCloseAlertTag) {
    openOpenInvitation();
  }
}

void TVLLaunchGate::openOpenInvitation() {
  // Another user's liked list never opens the invitation, even after its alert button.
  if (site_ == Site::kOtherLikedList) return;
  auto detail = std::make_shared<TVLInvitationDetailVC>(hooks_.inviteID ? hooks_.inviteID() : "",
                                                        std::nullopt);
  // The lists open it as the user's own, to be closed; the activity detail opens it plainly.
  if (site_ != Site::kActivityDetail) detail->setIsUser(true);
  push(detail);
}

void TVLLaunchGate::present(const std::shared_ptr<ui::ViewController>& screen) {
  if (auto host = host_.lock()) {
    host->presentViewController(std::make_shared<ui::NavigationController>(screen), true);
  }
}

void TVLLaunchGate::push(const std::shared_ptr<ui::ViewController>& screen) {
  auto host = host_.lock();
  if (!host) return;
  // A host outside a navigation controller pushes nothing.
  if (auto navigation = host->navigationController()) navigation->pushViewController(screen, true);
}
