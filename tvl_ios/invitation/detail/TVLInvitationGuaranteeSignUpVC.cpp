/*
 * Runs the guarantee sign-up screen. viewDidLoad builds a white four-row panel and the rules text,
 * fills them from the minimum credit and the stored balance, and asks the ranking manager where
 * the minimum would place. Each accepted edit of the amount field stores the new amount in
 * modifyingCredit_ and asks for the ranking again. paramsForApi hands both managers the user, the
 * invitation and that amount. The sign-up button checks the amount against the minimum and the
 * balance and asks for confirmation before loading the join manager; a successful join posts the
 * sign-up notification and opens the chat with the launcher.
 */
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/messaging/person.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UIButton+UIFactory.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

constexpr const char* kRules =
    "1.支付的担保Tamblet越多，在约会报名列表中越靠前\n\n"
    "2.确认为约会对象的担保Tamblet会被扣除，其他报名者的担保Tamblet全部退还\n\n"
    "3.取消报名后，担保Tamblet将不予退还";
// Height of each of the four panel rows; the rows, the separator lines and the rules label below
// are all placed from multiples of it.
constexpr double kRowHeight = 50;

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

}  // namespace

TVLInvitationGuaranteeSignUpVC::Edit TVLInvitationGuaranteeSignUpVC::checkEdit(
    const std::string& current, ui::Range range, const std::string& replacement,
    std::string* result) {
  // The verdict is taken on the whole text the edit would leave, not on the replacement alone:
  // typing "0" at the end of "50" is judged as "500".
  std::string text = TVLTextReplacingRange(current, range, replacement);
  if (result) *result = text;
  // The field's text goes to the server as "setCredit": a paste must not bring anything else.
  return TVLCreditEditVerdict(text);
}

// modifyingCredit_ starts at the minimum, so a sign-up without any edit pays exactly the minimum.
// infoDict_ starts as an empty object and is never null, so onSignedUp can read it even if no
// detail info was set.
TVLInvitationGuaranteeSignUpVC::TVLInvitationGuaranteeSignUpVC(std::string invitationID,
                                                               std::string credit)
    : invitationID_(std::move(invitationID)),
      credit_(std::move(credit)),
      modifyingCredit_(credit_),
      infoDict_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInvitationGuaranteeSignUpVC::~TVLInvitationGuaranteeSignUpVC() = default;

void TVLInvitationGuaranteeSignUpVC::setInvitationDetailInfoDict(const base::Value& info) {
  *infoDict_ = info;
}

const std::shared_ptr<TVLInvitationGuaranteeCreditRankingAPIManager>&
TVLInvitationGuaranteeSignUpVC::rankingAPIManager() {
  return screenManager(rankingAPIManager_);
}

const std::shared_ptr<TVLJoinInviteAPIManager>&
TVLInvitationGuaranteeSignUpVC::joinInviteAPIManager() {
  return screenManager(joinInviteAPIManager_);
}

void TVLInvitationGuaranteeSignUpVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("约会报名", "取消", "报名", &TVLInvitationGuaranteeSignUpVC::cancel,
                        &TVLInvitationGuaranteeSignUpVC::signUp);
  // Both image states of the left button are cleared, so only its "取消" title is drawn.
  superNavBarView()->leftButton()->setImage(nullptr, ui::ControlStateNormal);
  superNavBarView()->leftButton()->setImage(nullptr, ui::ControlStateHighlighted);
  superNavBarView()->rightButton()->setEnabled(true);
  // The outlets exist only after buildViews, so every text below must be set after it.
  buildViews();
  guaranteeTipLab->setText(base::format("请至少支付Tamblet: %@", credit_));
  guranteeRank->setText("排名中…");
  creditValuesTextF->setText(credit_);
  modifyingCredit_ = credit_;
  surplusCreditLab->setText(TVLUserPassport::getCreditNum());
  tipLab->setText(kRules);
  // Runs after tipLab gets the rules, because the label's height is measured from its text.
  layoutLines();
  // First ranking request, for the minimum amount that modifyingCredit_ holds at this point.
  rankingAPIManager()->loadData();
}

void TVLInvitationGuaranteeSignUpVC::buildViews() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color lineColor = rgbColor(224, 224, 224);
  // The panel starts at y 74 and is 4 × 50 = 200 tall. Its rows hold the minimum tip at 0, the
  // amount at 50, the ranking at 100 and the balance at 150.
  auto panel = std::make_shared<ui::View>(ui::Rect(0, 74, width, 4 * kRowHeight));
  panel->setBackgroundColor(ui::Color::whiteColor());
  view()->addSubview(panel);

  guaranteeTipLab = label(ui::Rect(15, 0, width - 30, kRowHeight), 15, dark);
  panel->addSubview(guaranteeTipLab);

  auto amountTitle = label(ui::Rect(15, kRowHeight, 120, kRowHeight), 15, dark);
  amountTitle->setText("支付Tamblet");
  panel->addSubview(amountTitle);
  creditValuesTextF =
      std::make_shared<ui::TextField>(ui::Rect(135, kRowHeight, width - 150, kRowHeight));
  creditValuesTextF->setTextAlignment(ui::TextAlignment::Right);
  creditValuesTextF->setFont(ui::Font::systemFontOfSize(15));
  creditValuesTextF->setTextColor(rgbColor(251, 94, 94));
  creditValuesTextF->setKeyboardType(ui::KeyboardType::NumberPad);
  creditValuesTextF->setReturnKeyType(ui::ReturnKeyType::Done);
  creditValuesTextF->setDelegate(selfAs<TVLInvitationGuaranteeSignUpVC>());
  creditValuesTextF->setAccessibilityLabel("担保Tamblet");
  panel->addSubview(creditValuesTextF);

  guranteeRank = label(ui::Rect(15, 2 * kRowHeight, width - 30, kRowHeight), 15, dark);
  panel->addSubview(guranteeRank);

  auto balanceTitle = label(ui::Rect(15, 3 * kRowHeight, 100, kRowHeight), 15, dark);
  balanceTitle->setText("我的Tamblet");
  panel->addSubview(balanceTitle);
  // Ends at the screen width less 90, leaving room for the recharge button at width − 75 … width −
  // 15.
  surplusCreditLab = label(ui::Rect(115, 3 * kRowHeight, width - 205, kRowHeight), 15, dark);
  panel->addSubview(surplusCreditLab);
  // y 3 × 50 + 10 = 160 with height 30 centres the button in the last row (150 to 200).
  rechargeBtn = customButtonWithTitle("充值", ui::Rect(width - 75, 3 * kRowHeight + 10, 60, 30));
  rechargeBtn->setBackgroundColor(rgbColor(251, 94, 94));
  rechargeBtn->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  rechargeBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
  rechargeBtn->addTarget(selfAs<TVLInvitationGuaranteeSignUpVC>(),
                         &TVLInvitationGuaranteeSignUpVC::goBuyCredit,
                         ui::ControlEventTouchUpInside);
  panel->addSubview(rechargeBtn);

  std::shared_ptr<ui::Label>* lines[] = {&line1, &line2, &line3};
  for (int i = 0; i < 3; ++i) {
    *lines[i] = label(ui::Rect(15, (i + 1) * kRowHeight, width - 15, 1), 1, dark);
    (*lines[i])->setBackgroundColor(lineColor);
    panel->addSubview(*lines[i]);
  }

  tipLab =
      label(ui::Rect(15, 74 + 4 * kRowHeight + 20, width - 30, 0), 14, rgbColor(102, 102, 102));
  tipLab->setNumberOfLines(0);
  view()->addSubview(tipLab);
}

void TVLInvitationGuaranteeSignUpVC::layoutLines() {
  // One device pixel in points: on a scale-2 screen the lines become 0.5 points high.
  double pixel = 1 / ui::Screen::mainScreen().scale();
  for (const auto& line : {line1, line2, line3}) {
    ui::Rect frame = line->frame();
    frame.size.height = pixel;
    line->setFrame(frame);
  }
  ui::Rect frame = tipLab->frame();
  // The rules are wrapped at the label's width with a 10000-point height cap, in the same 14-point
  // font the label uses, and the height is rounded up so the last line is not clipped.
  ui::Rect measured = ui::boundingRectWithSize(
      tipLab->text(), ui::Size{frame.size.width, 10000}, ui::StringDrawingUsesLineFragmentOrigin,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(14)}});
  frame.size.height = std::ceil(measured.size.height);
  tipLab->setFrame(frame);
}

void TVLInvitationGuaranteeSignUpVC::cancel() {
  // If this screen is presenting another controller, that one is dismissed. Otherwise the screen
  // pops itself from its navigation stack, and with neither nothing happens.
  if (presentedViewController()) {
    dismissViewControllerAnimated(true);
  } else if (auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}

void TVLInvitationGuaranteeSignUpVC::goBuyCredit() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLCreditManagerVC>(), true);
  }
}

std::optional<bool> TVLInvitationGuaranteeSignUpVC::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& textField, ui::Range range, const std::string& string) {
  // Only the amount field is checked; edits of any other field pass unchanged.
  if (textField != creditValuesTextF) return true;
  std::string text;
  switch (checkEdit(textField->text(), range, string, &text)) {
    case Edit::kRefuseLeadingZero:
      // A leading zero is refused with an alert, while non-digit input is refused silently.
      showAlertViewWithTitle(std::nullopt, "请输入大于0个Tamblet", "OK", {}, nullptr, nullptr);
      return false;
    case Edit::kRefuseNotDigits:
      return false;
    case Edit::kAccept:
      break;
  }
  // Deleting every digit stores "0", so signUp then stops on the minimum check whenever the
  // minimum is above zero.
  modifyingCredit_ = text.empty() ? "0" : text;
  // A request goes out on every accepted keystroke; managerCallAPIDidSuccess drops answers for
  // amounts no longer entered.
  rankingAPIManager()->loadData();
  return true;
}

base::Value TVLInvitationGuaranteeSignUpVC::paramsForApi(RTAPIBaseManager&) {
  // Both managers get the same parameters, so the ranking is asked for the amount in
  // modifyingCredit_ too.
  return {{"userID", TVLUserPassport::getUserID()},
          {"inviteID", invitationID_},
          {"setCredit", modifyingCredit_}};
}

void TVLInvitationGuaranteeSignUpVC::signUp() {
  TVLLog::debug("报名按钮");
  // Both checks compare integer values of the strings. With a minimum of "20", an entry of "15"
  // gets the first toast. With a balance of "10", an entry of "20" gets the second.
  int amount = base::intValue(modifyingCredit_);
  if (amount < base::intValue(credit_)) {
    kits::ToastView::makeToast(view(), "支付的Tamblet个数不够");
    return;
  }
  if (base::intValue(TVLUserPassport::getCreditNum()) < amount) {
    kits::ToastView::makeToast(view(), "Tamblet个数不足");
    return;
  }
  // The alert holds only a weak reference, so a confirmation that arrives after the screen is gone
  // does nothing.
  std::weak_ptr<TVLInvitationGuaranteeSignUpVC> weak = selfAs<TVLInvitationGuaranteeSignUpVC>();
  showAlertViewWithTitle(
      "报名", "如果被选为邀约对象，你的手机号将显示给对方，同时你也将获得对方的手机号", "关闭",
      {"确认报名"},
      [weak](long index) {
        auto strong = weak.lock();
        // Index 0 is the "关闭" button; only index 1, "确认报名", goes on to the join request.
        if (!strong || index != 1) return;
        strong->chatShowHint("加载中...");
        strong->joinInviteAPIManager()->loadData();
      },
      nullptr);
}

void TVLInvitationGuaranteeSignUpVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // The loading hint is hidden for either manager's answer, even though only the join request
  // shows one.
  hideChatHud();
  if (&manager == rankingAPIManager_.get()) {
    // Only the answer for the amount now entered; an older one may arrive after it.
    if (rankingAPIManager_->hasRanking() &&
        rankingAPIManager_->rankedCredit() == modifyingCredit_) {
      guranteeRank->setText(base::format("排名：%@", rankingAPIManager_->ranking()));
    }
    return;
  }
  // The join manager keeps nothing of its answer, so success alone triggers onSignedUp.
  if (&manager == joinInviteAPIManager_.get()) onSignedUp();
}

void TVLInvitationGuaranteeSignUpVC::onSignedUp() {
  TVLLog::info("担保报名 成功");
  chatShowHint(base::format("已经报名了%@的邀约，可以开始聊天啦~",
                            base::member(*infoDict_, TVLInvitationDetailReformerKeyUserName)));
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLGuaranteeSignupNotification);
  // The chat partner is built from the IM ID in the detail info and the messaging app key from the
  // settings.
  kits::messaging::Person launcher(
      base::stringValue(*infoDict_, TVLInvitationDetailReformerKeyImID),
      base::Settings::shared().string("messaging.app_key"));
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(launcher,
                                                                         navigationController());
}

void TVLInvitationGuaranteeSignUpVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // The failure toast comes from the manager itself; here a failed join is only logged, and a
  // failed ranking leaves the label at its last text.
  if (&manager == joinInviteAPIManager_.get()) TVLLog::info("担保报名 失败");
}
