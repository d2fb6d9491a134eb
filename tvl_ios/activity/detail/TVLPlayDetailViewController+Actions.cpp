// What the user does on the activity detail: liking it, writing the like message, launching an
// invitation for it and sharing it.
#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/layer_animation.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/detail/TVLActivityShareTexts.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"
#include "tvl_ios/ui/input/TVLInputBarPosted.h"

// --- Like.

void TVLPlayDetailViewController::pulse(const std::shared_ptr<ui::View>& target) {
  // Scales to 1.2, back to normal, down to 0.8 and back again over 0.3 seconds.
  auto bounce = ui::KeyframeAnimation::animationWithKeyPath("transform");
  bounce->setValues({ui::AffineTransform::makeScale(1.2, 1.2), ui::AffineTransform::identity(),
                     ui::AffineTransform::makeScale(0.8, 0.8), ui::AffineTransform::identity()});
  bounce->setDuration(0.3);
  target->layer().addAnimation(bounce, "transform");
}

// Login is checked before activation; either failure presents its screen inside a navigation
// controller and returns false, so the caller stops.
bool TVLPlayDetailViewController::passesAccountGate() {
  if (!TVLUserPassport::isLogined()) {
    presentViewController(
        std::make_shared<ui::NavigationController>(std::make_shared<TVLRegisterStepOneVC>()), true);
    return false;
  }
  if (TVLUserPassport::needsActivation()) {
    presentViewController(std::make_shared<ui::NavigationController>(
                              std::make_shared<TVLRegisterActiveViewController>()),
                          true);
    return false;
  }
  return true;
}

void TVLPlayDetailViewController::collectInvite() {
  // Pulses first, so the icon bounces even when the gate presents a screen or the activity is
  // already liked.
  pulse(collectionIcon_);
  // When already liked nothing is requested; this path only ever sends a like.
  if (!passesAccountGate() || isCollect_) return;
  collectionAPIManager()->loadData();
}

void TVLPlayDetailViewController::onCollectAnswered(bool liked, bool succeeded) {
  if (!succeeded) {
    // The failure hint depends on whether the answer was for a like or an unlike; the state and
    // the look stay unchanged.
    chatShowHint(liked ? "收藏失败" : "取消收藏失败");
    return;
  }
  chatShowHint(liked ? "已喜欢" : "已取消收藏");
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLActCollectStateChangeNotification);
  isCollect_ = liked;
  setCollectLook(liked);
  // The user's own like row, with its record id, comes with the detail.
  if (liked) requestData();
}

// --- Like message.

void TVLPlayDetailViewController::editLikeMessage(const base::Value& entry,
                                                  const ui::IndexPath& indexPath) {
  // The entry's "eventRID" is kept for the update request the send button starts.
  eventRID_ = TVLDetailText(entry, "eventRID");
  // A draft survives reopening the same row; choosing another row clears it.
  if (editIndexPath_ != indexPath) inputToolbarView()->textView()->setText("");
  editIndexPath_ = indexPath;
  inputToolbarView()->textView()->internalTextView()->becomeFirstResponder();
}

std::optional<bool> TVLPlayDetailViewController::inputButtonPressed(const std::string& text) {
  // Empty text shows a toast and answers false, and no request is sent.
  if (text.empty()) {
    TVLToastOnWindow("喜欢感言不能为空");
    return false;
  }
  // Kept for the update request started just below.
  sentMessage_ = text;
  chatShowHudInView(view(), "提交中...");
  updataContentManager()->loadData();
  return true;
}

std::optional<bool> TVLPlayDetailViewController::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>&) {
  // Answers false for every text view.
  return false;
}

void TVLPlayDetailViewController::onLikeMessageSent() {
  // The hud is hidden and the input bar reset before the detail is reloaded to show the new
  // message.
  hideChatHud();
  TVLInputBarPosted(*inputToolbarView(), view());
  requestData();
}

// --- Launch.

void TVLPlayDetailViewController::launchInvitation() {
  // The gate is made on the first launch and reused after that.
  if (!launchGate_) {
    std::weak_ptr<TVLPlayDetailViewController> weak = selfAs<TVLPlayDetailViewController>();
    TVLLaunchGate::Hooks hooks;
    // The hooks capture a weak pointer; once the controller is gone they give "" or do nothing.
    hooks.isOnInvite = [weak] {
      auto strong = weak.lock();
      return strong ? strong->isOnInvite_ : std::string();
    };
    hooks.inviteID = [weak] {
      auto strong = weak.lock();
      return strong ? TVLDetailText(*strong->dataSource_, "inviteID") : std::string();
    };
    hooks.like = [weak](const std::string&) {
      if (auto strong = weak.lock()) strong->collectInvite();
    };
    launchGate_ = TVLLaunchGate::create(TVLLaunchGate::Site::kActivityDetail, weak, hooks);
  }
  // Runs with the detail record as it is at the time of the call.
  launchGate_->run(*dataSource_);
}

// --- Share.

void TVLPlayDetailViewController::shareAction() {
  // The poster is read from the disk cache under the record's "posterImg" text.
  std::shared_ptr<ui::Image> poster = kits::ImageCache::sharedImageCache().imageFromDiskCacheForKey(
      TVLDetailText(*dataSource_, "posterImg"));
  TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
      sharedController(), kTVLActivityShareText, TVLActivityShareTitle(*dataSource_), poster,
      TVLActivityShareURL(*dataSource_), [](const kits::ShareResponse& response) {
        // The callback only logs whether the response code was 200.
        TVLLog::debug(response.responseCode == 200 ? "分享 成功 回调" : "分享 失败 回调");
      });
}
