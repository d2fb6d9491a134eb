// The social side of the detail: comments and replies in the input bar, deleting an own
// comment and reporting another's by swiping its row, the heart, and sharing.
#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/views/layer_animation.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailTexts.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailCommentCell.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Gives "" for a missing or non-string value.
std::string invitationDetailVCSocialTextOf(const base::Value& row, const char* key) {
  const base::Value& value = base::member(row, key);
  return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

// --- Comments.

void TVLInvitationDetailVC::comment() {
  // An empty placeholder is what marks the next send as a comment rather than a reply.
  if (!inputToolbarView_) return;
  inputToolbarView_->textView()->setPlaceholder("");
  inputToolbarView_->textView()->internalTextView()->becomeFirstResponder();
}

void TVLInvitationDetailVC::reply(const base::Value& row) {
  // Replying needs a logged-in, activated user. The row is kept, and its author is named in the
  // placeholder, which turns the next send into a reply.
  if (!passesGate() || !inputToolbarView_) return;
  *replyUserInfo_ = row;
  const auto& textView = inputToolbarView_->textView();
  textView->setText("");
  textView->setPlaceholder(base::format(
      "回复 %@：",
      invitationDetailVCSocialTextOf(row, TVLInvitationDetailReformerKeycommentUserName)));
  textView->internalTextView()->becomeFirstResponder();
}

std::optional<bool> TVLInvitationDetailVC::inputButtonPressed(const std::string& text) {
  // Reply mode is read from the placeholder that reply() sets and that comment() and onCommentSent
  // clear.
  isReply_ = inputToolbarView_ && !inputToolbarView_->textView()->placeholder().empty();
  // Empty text only shows a toast and answers false; otherwise a HUD shows, the comment request
  // starts and the answer is true.
  if (text.empty()) {
    TVLToastOnWindow(isReply_ ? "回复内容不能为空" : "评论内容不能为空");
    return false;
  }
  chatShowHudInView(view(), "提交中...");
  releaseCommentAPIManager()->loadData();
  return true;
}

std::optional<bool> TVLInvitationDetailVC::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>&) {
  return false;
}

void TVLInvitationDetailVC::onCommentSent() {
  // Clearing the text and the placeholder makes the next send a plain comment; the record then
  // reloads to show the new comment.
  kits::ToastView::makeToast(view(), isReply_ ? "回复成功" : "评论成功");
  if (inputToolbarView_) {
    const auto& textView = inputToolbarView_->textView();
    textView->resignFirstResponder();
    textView->setPlaceholder("");
    textView->setText("");
    inputToolbarView_->registNotification(false);
  }
  reqInvitationDetailAPI();
}

// --- Swiping a comment.

std::optional<bool> TVLInvitationDetailVC::canSwipe(const std::shared_ptr<kits::SwipeTableCell>&,
                                                    kits::SwipeDirection direction) {
  // Only right-to-left swipes open buttons.
  return direction == kits::SwipeDirection::RightToLeft;
}

std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>>
TVLInvitationDetailVC::swipeButtonsForDirection(const std::shared_ptr<kits::SwipeTableCell>& cell,
                                                kits::SwipeDirection direction,
                                                kits::SwipeSettings& swipeSettings,
                                                kits::SwipeExpansionSettings& expansionSettings) {
  auto comment = std::dynamic_pointer_cast<TVLInvitationDetailCommentCell>(cell);
  // Other directions, and rows that are not comments, get an empty button list.
  if (direction != kits::SwipeDirection::RightToLeft || !comment) {
    return std::vector<std::shared_ptr<kits::SwipeButton>>{};
  }
  swipeSettings.transition = kits::SwipeTransition::Border;
  // The single button is the one a full swipe expands.
  expansionSettings.buttonIndex = 0;
  expansionSettings.fillOnTrigger = false;
  expansionSettings.threshold = 3;
  base::Value row = comment->data();
  // An own comment offers delete, another's offers report. The row is copied into the action, so a
  // report uses the data seen at swipe time.
  bool own = invitationDetailVCSocialTextOf(row, TVLInvitationDetailReformerKeyCommentUserID) ==
             TVLUserPassport::getUserID();
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  auto button = kits::SwipeButton::buttonWithTitle(
      own ? "删除" : "举报", ui::Image::imageNamed(own ? "delete_comment" : "jubao"),
      rgbColor(251, 94, 94), 15,
      [weak, own, row](const std::shared_ptr<kits::SwipeTableCell>& swiped) {
        auto strong = weak.lock();
        if (!strong) return true;
        if (own) {
          // Deleting works from the cell, because its position is looked up again when the user
          // confirms.
          strong->deleteCommet(std::dynamic_pointer_cast<TVLInvitationDetailCommentCell>(swiped));
        } else {
          strong->report(row);
        }
        return true;
      });
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  button->centerIconOverText();
  return std::vector<std::shared_ptr<kits::SwipeButton>>{button};
}

void TVLInvitationDetailVC::deleteCommet(
    const std::shared_ptr<TVLInvitationDetailCommentCell>& cell) {
  if (!cell) return;
  *commentBeTreatedData_ = cell->data();
  // Content containing "回复" marks the row as a reply, which picks the alert's wording.
  isReply_ = invitationDetailVCSocialTextOf(*commentBeTreatedData_,
                                            TVLInvitationDetailReformerKeyCommentContent)
                 .find("回复") != std::string::npos;
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  std::weak_ptr<TVLInvitationDetailCommentCell> weakCell = cell;
  showAlertViewWithTitle(
      isReply_ ? "确认要删除该条回复？" : "确认要删除该条评论？", "", "取消", {"删除"},
      [weak, weakCell](long index) {
        auto strong = weak.lock();
        auto shown = weakCell.lock();
        if (!strong || !shown || index != 1) return;
        auto table = strong->invitationDetailTableV();
        // The path is looked up at confirmation, since rows may have moved while the alert was
        // open. The delete request starts whether or not the row can then be removed locally.
        std::optional<ui::IndexPath> indexPath = table->indexPathForCell(shown);
        strong->deleteCommentAPIManager()->loadData();
        // Only rows in section 1, the comment list, are removed locally, and only when the row is
        // within commentRows; e.g. removing row 2 of 5 leaves 4. The data entry goes first so the
        // table's row count matches when the deletion animates.
        if (!indexPath || indexPath->section != 1) return;
        base::Value* rows = strong->commentRows();
        if (!rows || static_cast<std::size_t>(indexPath->row) >= rows->size()) return;
        rows->erase(rows->begin() + indexPath->row);
        table->beginUpdates();
        table->deleteRowsAtIndexPaths({*indexPath}, ui::TableViewRowAnimation::Left);
        table->endUpdates();
      },
      nullptr);
}

void TVLInvitationDetailVC::report(const base::Value& row) {
  // Reporting needs login and activation; a missing activation is presented from the navigation
  // controller.
  if (!passesPlainGate(false)) return;
  auto reportScreen = std::make_shared<TVLReportOtherViewController>();
  reportScreen->setUserID(
      invitationDetailVCSocialTextOf(row, TVLInvitationDetailReformerKeyCommentUserID));
  if (auto navigation = navigationController()) navigation->pushViewController(reportScreen, true);
}

// Not logged in: the registration flow is presented in a new navigation stack. Needs activation:
// the activation screen is presented either in a stack of its own or bare from the navigation
// controller, as the flag says. Both cases answer false, and the caller stops.
bool TVLInvitationDetailVC::passesPlainGate(bool activationInOwnStack) {
  if (!TVLUserPassport::isLogined()) {
    presentViewController(
        std::make_shared<ui::NavigationController>(std::make_shared<TVLRegisterStepOneVC>()), true);
    return false;
  }
  if (TVLUserPassport::needsActivation()) {
    auto active = std::make_shared<TVLRegisterActiveViewController>();
    if (activationInOwnStack) {
      presentViewController(std::make_shared<ui::NavigationController>(active), true);
    } else if (auto navigation = navigationController()) {
      navigation->presentViewController(active, true);
    }
    return false;
  }
  return true;
}

// --- The heart.

void TVLInvitationDetailVC::setBtnAnimation(const std::shared_ptr<ui::View>& target) {
  // A bounce: scale 1.2, back to 1, then 0.8 and 1 again, over 0.3 seconds.
  auto bounce = ui::KeyframeAnimation::animationWithKeyPath("transform");
  bounce->setValues({ui::AffineTransform::makeScale(1.2, 1.2), ui::AffineTransform::identity(),
                     ui::AffineTransform::makeScale(0.8, 0.8), ui::AffineTransform::identity()});
  bounce->setDuration(0.3);
  target->layer().addAnimation(bounce, "transform");
}

void TVLInvitationDetailVC::collectInvite() {
  // The bounce plays before the gate, so it shows even when login is asked for.
  setBtnAnimation(collectBtn());
  if (!passesPlainGate(true)) return;
  // The heart stays disabled until onCollectAnswered, so a second tap cannot send a second
  // request; the current liked flag picks unlike or like.
  collectBtn()->setUserInteractionEnabled(false);
  if (isCollect_) {
    delCollectInviteAPIManager()->loadData();
  } else {
    collectionAPIManager()->loadData();
  }
}

void TVLInvitationDetailVC::onCollectAnswered(bool liked, bool succeeded) {
  // The heart is re-enabled on every answer; a failure leaves the liked flag and the image as they
  // were.
  collectBtn()->setUserInteractionEnabled(true);
  if (!succeeded) {
    chatShowHint(liked ? "收藏失败" : "取消收藏失败");
    return;
  }
  if (liked) {
    // Other screens are told only when a like is added.
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLInvCollectStateChangeNotification);
  }
  setCollectImage(liked);
  isCollect_ = liked;
  chatShowHint(liked ? "已喜欢" : "已取消喜欢");
}

// --- Sharing.

void TVLInvitationDetailVC::rightBtnEvent() {
  const base::Value& info = *infoDict_;
  std::string ownID = TVLUserPassport::getUserID();
  // The launcher's avatar is taken from the disk cache only; no download starts here.
  std::shared_ptr<ui::Image> avatar = kits::ImageCache::sharedImageCache().imageFromDiskCacheForKey(
      base::stringValue(info, TVLInvitationDetailReformerKeyUserImg));
  TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
      sharedController(), TVLInvitationShareText(info, ownID), TVLInvitationShareTitle(info),
      avatar,
      TVLInvitationShareURL(base::stringValue(info, TVLInvitationDetailReformerKeyUrl), ownID,
                            invitationID_),
      [](const kits::ShareResponse& response) {
        // Only response code 200 counts as success, and either way the result is only logged.
        TVLLog::debug(response.responseCode == 200 ? "分享 成功 回调" : "分享 失败 回调");
      });
}
