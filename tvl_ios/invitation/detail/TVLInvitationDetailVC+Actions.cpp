// The tool bar's actions other than commenting: sign-up (plain and with a guarantee), quitting,
// editing, closing or taking down, applicants, evaluation, private chat and the phone call.
#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/messaging/person.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/web_view.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatAllowance.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/applicants/TVLInvitationApplicantsManagerVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailState.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailTexts.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluteViewController.h"
#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/TVLPhoneDial.h"
#include "tvl_ios/ui/feedback/UIActionSheet+TVLBlock.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

namespace {

constexpr const char* kSignUpMessage =
    "如果被选为邀约对象，你的手机号将显示给对方，同时你也将获得对方的手机号";

// Missing, empty or null.
bool isBlank(const base::Value& value) {
  // A string counts only when it is empty; numbers and other types are never blank.
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

}  // namespace

// "-1" lets anyone sign up; otherwise the value must equal the user's sex as text. On refusal the
// alert names the allowed sex: female for any nonzero integer value, male for 0.
bool TVLInvitationDetailVC::invitedSexAllows() {
  std::string object = infoText(TVLInvitationDetailReformerKeyInviteObject);
  if (object == "-1" || object == TVLUserPassport::getUserSex()) return true;
  showAlertViewWithTitle(
      base::format("仅限%@可以报名", base::intValue(object) != 0 ? "女士" : "男士"), std::nullopt,
      "关闭", {}, nullptr, nullptr);
  return false;
}

// The confirm button is index 1, after the close button at 0, so only it runs the continuation.
void TVLInvitationDetailVC::confirmSignUp(std::function<void()> confirmed) {
  showAlertViewWithTitle(
      "报名", kSignUpMessage, "关闭", {"确认报名"},
      [confirmed = std::move(confirmed)](long index) {
        if (index == 1) confirmed();
      },
      nullptr);
}

void TVLInvitationDetailVC::invitationSignup() {
  TVLLog::debug("报名");
  if (!invitedSexAllows()) return;
  // The alert holds only a weak pointer, so a screen closed while the alert is open is not kept
  // alive, and the sign-up is then dropped.
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  confirmSignUp([weak] {
    if (auto strong = weak.lock()) strong->joinInviteAPIManager()->loadData();
  });
}

void TVLInvitationDetailVC::onSignUpSucceeded() {
  TVLLog::info("报名 成功");
  kits::ToastView::makeToast(view(), "报名邀约成功");
  // The record is fetched again so the bar shows the new state, then a hint names the launcher and
  // the conversation with them opens.
  reqInvitationDetailAPI();
  chatShowHint(base::format("已经报名了%@的邀约，可以开始聊天啦~",
                            base::member(*infoDict_, TVLInvitationDetailReformerKeyUserName)));
  openConversation();
}

void TVLInvitationDetailVC::invitationGuaranteeSignup() {
  TVLLog::debug("担保报名");
  if (!invitedSexAllows()) return;
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  confirmSignUp([weak] {
    auto strong = weak.lock();
    if (!strong) return;
    // The guarantee screen gets the invitation id, the required guarantee amount and a copy of the
    // record.
    auto guarantee = std::make_shared<TVLInvitationGuaranteeSignUpVC>(
        strong->invitationID_, strong->infoText(TVLInvitationDetailReformerKeySetCredit));
    guarantee->setInvitationDetailInfoDict(*strong->infoDict_);
    if (auto navigation = strong->navigationController()) {
      navigation->pushViewController(guarantee, true);
    }
  });
}

void TVLInvitationDetailVC::invitationLogout() {
  TVLLog::debug("退出报名");
  // "9" is the value the state word reads as confirmed; here it only changes the wording.
  bool confirmed = infoText(TVLInvitationDetailReformerKeyState) == "9";
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  // The cancel button is the one that quits.
  showAlertViewWithTitle(confirmed ? "报名已确认" : "已报名",
                         confirmed ? "报名已被确认，仍然要退出报名？" : "要退出报名？", "确认",
                         {"取消"}, nullptr, [weak] {
                           if (auto strong = weak.lock())
                             strong->cancelInviteAPIManager()->loadData();
                         });
}

void TVLInvitationDetailVC::invitationEdit() {
  TVLLog::debug("编辑邀约");
  // Only an open invitation offers closing; every other launcher state offers taking down instead,
  // and invitationClose reads the same word to phrase its alert.
  unsigned long state = bottomToolBar()->invitationDetailState();
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  showActionSheetWithTitle(
      std::nullopt, std::nullopt, "取消",
      {"修改约会", state == kTVLDetailStateLauncherOpen ? "关闭约会" : "提前下架"}, view(),
      [weak](long index) {
        auto strong = weak.lock();
        if (!strong) return;
        // Index 0 is cancel, 1 modify, 2 close or take down.
        if (index == 2) {
          strong->invitationClose();
          return;
        }
        if (index != 1) return;
        const base::Value& info = *strong->infoDict_;
        auto modify = std::make_shared<TVLModifyInvitationVC>();
        modify->setInvitationID(strong->invitationID_);
        // The form expects its own key names, so each record field is copied across under them.
        modify->setActivityInfo(
            {{"posterImg", base::member(info, TVLInvitationDetailReformerKeyPosterImg)},
             {"activityName", base::member(info, TVLInvitationDetailReformerKeyActivityName)},
             {"activityID", base::member(info, TVLInvitationDetailReformerKeyActivityID)},
             {"activityTime", base::member(info, TVLInvitationDetailReformerKeyActivityTime)},
             {"activityAddress", base::member(info, TVLInvitationDetailReformerKeyActivityAddress)},
             {"price", base::member(info, TVLInvitationDetailReformerKeyActivityPay)},
             {"activityLink", base::member(info, TVLInvitationDetailReformerKeyactivityLink)}});
        if (auto navigation = strong->navigationController()) {
          navigation->pushViewController(modify, true);
        }
      },
      nullptr);
}

void TVLInvitationDetailVC::invitationClose() {
  TVLLog::debug("关闭约会");
  bool closing = bottomToolBar()->invitationDetailState() == kTVLDetailStateLauncherOpen;
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  showAlertViewWithTitle(
      closing ? "提前关闭？" : "提前下架？",
      closing ? "是否确认提前关闭约会？" : "是否确认提前下架约会？", "取消", {"确认"},
      [weak](long index) {
        auto strong = weak.lock();
        // Only the confirm button at index 1 sends the request.
        if (strong && index == 1) strong->closeInviteAPIManager()->loadData();
      },
      nullptr);
}

void TVLInvitationDetailVC::onCloseSucceeded() {
  TVLLog::info("关闭邀约 成功");
  // "1" is the editOff value the state word reads as closed.
  isEditOff_ = "1";
  // The wording comes from the bar's word as it stands when the answer arrives.
  bool closing = bottomToolBar()->invitationDetailState() == kTVLDetailStateLauncherOpen;
  kits::ToastView::makeToast(view(), closing ? "已成功关闭约会" : "已成功下架约会");
  // The record is refreshed and other screens are told that an invitation was closed.
  invitationDetailAPIManager()->refreshData();
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLCloseInvitationNotification);
}

void TVLInvitationDetailVC::applicantsManager() {
  TVLLog::debug("报名者管理");
  std::weak_ptr<TVLInvitationDetailVC> weak = selfAs<TVLInvitationDetailVC>();
  auto pushApplicants = [weak] {
    auto strong = weak.lock();
    if (!strong) return;
    auto applicants = std::make_shared<TVLInvitationApplicantsManagerVC>(
        strong->invitationID_, strong->infoText(TVLInvitationDetailReformerKeyPosterImg),
        strong->isInvitationEnd_);
    // Any setCredit other than "0" marks the invitation as asking for a guarantee.
    applicants->setIsNeedCredit(strong->setCredit_ != "0");
    if (auto navigation = strong->navigationController()) {
      navigation->pushViewController(applicants, true);
    }
  };
  // Only an ended invitation asks first, because its button also leads to evaluation; the other
  // launcher states go straight to the applicants.
  if (bottomToolBar()->invitationDetailState() != kTVLDetailStateLauncherEnded) {
    pushApplicants();
    return;
  }
  showActionSheetWithTitle(
      std::nullopt, std::nullopt, "取消", {"报名管理", "约会评价"}, view(),
      [weak, pushApplicants](long index) {
        auto strong = weak.lock();
        if (!strong) return;
        // Index 1 opens the applicants, 2 the evaluation; 0 is cancel.
        if (index == 1) pushApplicants();
        if (index == 2) strong->invitationAppraise();
      },
      nullptr);
}

void TVLInvitationDetailVC::invitationAppraise() {
  TVLLog::debug("约会评价");
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLEvaluteViewController>(invitationID_), true);
  }
}

void TVLInvitationDetailVC::sendChat() {
  TVLLog::debug("私聊");
  // Without a messaging id there is no one to chat with, so the tap does nothing. Otherwise the
  // free chat count and the consume flag are handed to TVLStartPaidChat.
  if (isBlank(base::member(*infoDict_, TVLInvitationDetailReformerKeyImID))) return;
  TVLStartPaidChat(selfAs<TVLInvitationDetailVC>(),
                   base::longLongValue(*infoDict_, TVLInvitationDetailReformerKeyFreeChatTimes),
                   base::boolValue(*infoDict_, TVLInvitationDetailReformerKeyIfConsumeTamblet));
}

void TVLInvitationDetailVC::openConversation() {
  // The launcher is addressed by the record's messaging id under the app key from settings.
  kits::messaging::Person launcher(infoText(TVLInvitationDetailReformerKeyImID),
                                   base::Settings::shared().string("messaging.app_key"));
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(launcher,
                                                                         navigationController());
}

void TVLInvitationDetailVC::sendPhone() {
  TVLLog::debug("打电话");
  const base::Value& phone = base::member(*infoDict_, TVLInvitationDetailReformerKeyPhone);
  // A missing, null or empty number means no call.
  if (isBlank(phone)) return;
  // Only a plain number becomes the address; anything else would put outside text in it.
  if (!TVLDialPhoneNumber(*view(), base::stringValue(phone), kTVLDetailDialViewTag)) {
    // A rejected number is only logged.
    TVLLog::info("不是电话号码：%@", phone);
  }
}
