/*
 * Sends three requests for the phone number taken from the first screen, creating each manager
 * through screenManager and telling them apart by address in paramsForApi and in both callbacks.
 * Each action first shows a loading HUD, and each callback hides it before anything else. Success
 * of a captcha request starts the countdown in text or voice mode, and success of the check
 * returns to the login screen. The countdown's label doubles as the captcha field's right view, so
 * the countdown both triggers the captcha requests and shows their state.
 */
#include "tvl_ios/account/find_password/TVLFindPasswordStepTwoVC.h"

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {
constexpr int kChangePassword = 1;
}  // namespace

const std::shared_ptr<TVLGetCaptchaApIManager>& TVLFindPasswordStepTwoVC::getCaptchaApiManager() {
  return screenManager(getCaptchaApiManager_);
}

const std::shared_ptr<TVLGetVoiceCaptchaAPIManager>&
TVLFindPasswordStepTwoVC::getVoiceCaptchaApiManager() {
  return screenManager(getVoiceCaptchaApiManager_);
}

const std::shared_ptr<TVLCheckCaptchaAPIManager>&
TVLFindPasswordStepTwoVC::checkCaptchaApiManager() {
  return screenManager(checkCaptchaApiManager_);
}

void TVLFindPasswordStepTwoVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  loadUI();
}

void TVLFindPasswordStepTwoVC::loadUI() {
  createNavBarViewTitle("重置密码", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  verifyCodeTextField_ = TVLMakeAccountField(ui::Rect(0, 64 + 55 * k, width - 25, 56 * k), "验证码",
                                             "regStep1_verifcode.png", ui::KeyboardType::NumberPad);
  verifyCodeTextField_->setAdjustsFontSizeToFitWidth(true);
  // The countdown calls back getVerifCode or getVoiceVerifCode on this screen; the countdown
  // itself chooses which one.
  countdown_ = TVLCaptchaCountdown::createFor(
      ui::Rect(0, 0, 90, 56 * k), selfAs<TVLFindPasswordStepTwoVC>(),
      &TVLFindPasswordStepTwoVC::getVerifCode, &TVLFindPasswordStepTwoVC::getVoiceVerifCode);
  countdown_->label()->setTextAlignment(ui::TextAlignment::Right);
  verifyCodeTextField_->setRightView(countdown_->label());
  verifyCodeTextField_->setRightViewMode(ui::TextFieldViewMode::Always);
  view()->addSubview(verifyCodeTextField_);

  passwordTextField_ =
      TVLMakeAccountField(ui::Rect(0, verifyCodeTextField_->frame().maxY(), width - 25, 56 * k),
                          "设置新密码", "regStep1_password.png", ui::KeyboardType::Default);
  passwordTextField_->setSecureTextEntry(true);
  view()->addSubview(passwordTextField_);

  confirmBtn_ = TVLMakeAccountButton("确  认", passwordTextField_->frame().maxY() + 56 * k);
  confirmBtn_->addTarget(selfAs<TVLFindPasswordStepTwoVC>(),
                         &TVLFindPasswordStepTwoVC::confirmAction, ui::ControlEventTouchUpInside);
  view()->addSubview(confirmBtn_);
}

void TVLFindPasswordStepTwoVC::viewDidDisappear(bool animated) {
  TVLBaseViewController::viewDidDisappear(animated);
  // The countdown is stopped when the screen leaves; the null check covers a screen whose view
  // never loaded.
  if (countdown_) countdown_->stop();
}

void TVLFindPasswordStepTwoVC::getVerifCode() {
  chatShowHudInView(view(), "加载中...");
  getCaptchaApiManager()->loadData();
}

void TVLFindPasswordStepTwoVC::getVoiceVerifCode() {
  chatShowHudInView(view(), "加载中...");
  getVoiceCaptchaApiManager()->loadData();
}

void TVLFindPasswordStepTwoVC::confirmAction() {
  chatShowHudInView(view(), "加载中...");
  checkCaptchaApiManager()->loadData();
}

base::Value TVLFindPasswordStepTwoVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == getCaptchaApiManager_.get()) {
    return {{"phone", verificationCode_}, {"change", kChangePassword}};
  }
  // The voice request sends only the phone, without "change".
  if (&manager == getVoiceCaptchaApiManager_.get()) return {{"phone", verificationCode_}};
  if (&manager == checkCaptchaApiManager_.get()) {
    // The captcha and the new password are read from the fields when the request is built; nothing
    // here checks them before sending.
    return {{"phone", verificationCode_},
            {"captcha", verifyCodeTextField_->text()},
            {"password", passwordTextField_->text()},
            {"change", kChangePassword}};
  }
  // Any other manager gets an empty object.
  return base::Value::object();
}

void TVLFindPasswordStepTwoVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == getCaptchaApiManager_.get()) {
    countdown_->start(TVLCaptchaCountdown::Kind::kText);
  } else if (&manager == getVoiceCaptchaApiManager_.get()) {
    countdown_->start(TVLCaptchaCountdown::Kind::kVoice);
  } else if (&manager == checkCaptchaApiManager_.get()) {
    // Back to the login screen, the second of the account stack.
    auto navigation = navigationController();
    // With fewer than two controllers on the stack, the screen stays where it is after a
    // successful check.
    if (navigation->viewControllers().size() > 1) {
      auto login = navigation->viewControllers()[1];
      navigation->popToViewController(login, true);
    }
  }
}

void TVLFindPasswordStepTwoVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // This method only hides the HUD and logs: a text-captcha failure goes under the first-step
  // message, and voice and check failures under the second-step one.
  hideChatHud();
  if (&manager == getCaptchaApiManager_.get()) {
    TVLLog::info("找回密码第一步失败：\n%@", manager.methodName());
  } else {
    TVLLog::info("找回密码第二步失败：\n%@", manager.methodName());
  }
}
