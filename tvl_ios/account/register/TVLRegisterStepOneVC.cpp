/*
 * Builds and runs registration step one. loadUI lays out a header image with a close button, three
 * stacked fields, the agreement line, the next button and the login link, and wires each of them
 * back to this screen. The three request managers take their parameters from paramsForApi and
 * report to managerCallAPIDidSuccess or managerCallAPIDidFailed, which tell them apart by address.
 * A successful text or voice captcha request starts the countdown, and a successful captcha check
 * stores the phone number and password and pushes step two. Edits are capped by length, and the
 * view slides up while the lower fields are edited.
 */
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/login/TVLLoginViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepTwoVC.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Page name for the usage statistics; beginPage and endPage use the same string so the visit pairs
// up.
constexpr const char* kRegisterStepOnePageName = "RegisterStepOnePage";
// Length caps applied in shouldChangeCharactersInRange: 11 for the phone field, 6 for the captcha
// field, and 20 for any other field, which here is the password.
constexpr std::size_t kPhoneLength = 11;
constexpr std::size_t kCaptchaLength = 6;
constexpr std::size_t kPasswordLength = 20;
// How far up, in points, the whole view slides while the captcha field (40) or password field (70)
// is edited; each slide lasts kLiftSeconds.
constexpr double kCaptchaLift = 40;
constexpr double kPasswordLift = 70;
constexpr double kLiftSeconds = 0.2;

// `total` with the first `highlight` in black and underlined.
ui::AttributedString highlightStr(const std::string& highlight, const std::string& total) {
  ui::AttributedString text(total);
  // find with an empty highlight would match at offset 0, so an empty highlight is treated like
  // one that is not found and the text comes back unstyled.
  std::size_t at = highlight.empty() ? std::string::npos : total.find(highlight);
  if (at == std::string::npos) return text;
  // find returns a UTF-8 byte offset, but the range is in UTF-16 units. In "注册即同意Davori用户协议" the
  // five Chinese characters take 15 bytes and "Davori" 6, so the highlight starts at byte 21,
  // which is UTF-16 index 11, with length 4.
  ui::Range range{base::utf16IndexOfByteOffset(total, at), base::utf16Length(highlight)};
  text.addAttribute(ui::ForegroundColorAttributeName, ui::Color::blackColor(), range);
  text.addAttribute(ui::UnderlineStyleAttributeName,
                    static_cast<long long>(ui::UnderlineStyleSingle), range);
  return text;
}

void moveViewTo(const std::shared_ptr<ui::View>& view, double top) {
  // BeginFromCurrentState lets a new slide start from wherever an unfinished one left the view, so
  // switching fields quickly does not make it jump.
  ui::View::animateWithDuration(
      kLiftSeconds, 0, ui::ViewAnimationOptionBeginFromCurrentState,
      [view, top] {
        // Only the top edge moves; the x position and the size stay the same.
        ui::Rect frame = view->frame();
        frame.origin.y = top;
        view->setFrame(frame);
      },
      nullptr);
}

}  // namespace

// The success and failure callbacks recognise this request by comparing against this same member.
const std::shared_ptr<TVLGetCaptchaApIManager>& TVLRegisterStepOneVC::getCaptchaApiManager() {
  return screenManager(getCaptchaApiManager_);
}

const std::shared_ptr<TVLGetVoiceCaptchaAPIManager>&
TVLRegisterStepOneVC::getVoiceCaptchaApiManager() {
  return screenManager(getVoiceCaptchaApiManager_);
}

const std::shared_ptr<TVLCheckCaptchaAPIManager>& TVLRegisterStepOneVC::checkCaptchaAPIManager() {
  return screenManager(checkCaptchaAPIManager_);
}

void TVLRegisterStepOneVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  setIsFullScreenFat(true);
  stateBarIsShow(true);
  loadUI();
}

void TVLRegisterStepOneVC::loadUI() {
  // k multiplies vertical sizes and gaps, such as the 235·k header and the 56·k rows; horizontal
  // sizes use the screen width unscaled.
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto top = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, 235 * k));
  top->setImage(ui::Image::imageNamed("regStep1_topBgView.png"));
  top->setBackgroundColor(rgbColor(40, 40, 40));
  // Interaction is switched on so the close button placed inside the image view can receive taps.
  top->setUserInteractionEnabled(true);
  view()->addSubview(top);
  closeBtn_ = std::make_shared<ui::Button>(ui::Rect(width - 65, 0, 65, 65));
  closeBtn_->setImage(ui::Image::imageNamed("regStep1_close.png"), ui::ControlStateNormal);
  closeBtn_->addTarget(selfAs<TVLRegisterStepOneVC>(), &TVLRegisterStepOneVC::dismissVC,
                       ui::ControlEventTouchUpInside);
  top->addSubview(closeBtn_);

  double fieldHeight = 56 * k;
  double y = top->frame().maxY() + 15 * k;
  // Each call places a field at the running y and then advances y by one row, so the fields stack
  // in call order under the header. The screen is each field's delegate, which drives the length
  // caps and the slides.
  auto field = [&](const char* placeholder, const char* icon, ui::KeyboardType keyboard) {
    auto made =
        TVLMakeAccountField(ui::Rect(0, y, width - 25, fieldHeight), placeholder, icon, keyboard);
    made->setDelegate(selfAs<TVLRegisterStepOneVC>());
    view()->addSubview(made);
    y += fieldHeight;
    return made;
  };
  phoneNumTextField_ = field("手机号", "regStep1_phone.png", ui::KeyboardType::NumberPad);
  verifCodeTextField_ = field("验证码", "regStep1_verifcode.png", ui::KeyboardType::NumberPad);
  passwordTextField_ = field("设置密码", "regStep1_password.png", ui::KeyboardType::Default);
  passwordTextField_->setSecureTextEntry(true);

  // The countdown's label sits inside the phone field as its right view. It calls back
  // getVerifCode or getVoiceVerifCode, and counting only starts once managerCallAPIDidSuccess
  // hears from the matching request.
  countdown_ = TVLCaptchaCountdown::createFor(
      ui::Rect(0, 0, 90, fieldHeight), selfAs<TVLRegisterStepOneVC>(),
      &TVLRegisterStepOneVC::getVerifCode, &TVLRegisterStepOneVC::getVoiceVerifCode);
  phoneNumTextField_->setRightView(countdown_->label());
  phoneNumTextField_->setRightViewMode(ui::TextFieldViewMode::Always);

  // A 150-point label right-aligned at the right edge, 12 points below the password field, since y
  // has already passed all three fields.
  protocol_ = std::make_shared<ui::Label>(ui::Rect(width - 150, y + 12, 150, 13));
  protocol_->setFont(ui::Font::systemFontOfSize(11));
  protocol_->setTextColor(rgbColor(136, 136, 136));
  protocol_->setTextAlignment(ui::TextAlignment::Right);
  protocol_->setAttributedText(highlightStr("用户协议", "注册即同意Davori用户协议"));
  view()->addSubview(protocol_);
  addTapAction(*protocol_, &TVLRegisterStepOneVC::gotoProtocol, selfAs<TVLRegisterStepOneVC>());

  // Leaves a 28-point margin on each side and sits 35·k below the agreement line.
  registerBtn_ = std::make_shared<ui::Button>(
      ui::Rect(28, protocol_->frame().maxY() + 35 * k, width - 56, 45));
  registerBtn_->setTitle("下一步", ui::ControlStateNormal);
  registerBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  registerBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  registerBtn_->setBackgroundColor(rgbColor(100, 101, 101));
  registerBtn_->layer().setCornerRadius(4);
  registerBtn_->addTarget(selfAs<TVLRegisterStepOneVC>(), &TVLRegisterStepOneVC::registerNewUser,
                          ui::ControlEventTouchUpInside);
  view()->addSubview(registerBtn_);

  // (width − 150) / 2 centres the label; on a 375-point-wide screen x is 112.5.
  gotoLogin_ = std::make_shared<ui::Label>(
      ui::Rect((width - 150) / 2, registerBtn_->frame().maxY() + 25 * k, 150, 16));
  gotoLogin_->setText("账号登录");
  gotoLogin_->setFont(ui::Font::boldSystemFontOfSize(14));
  gotoLogin_->setTextColor(rgbColor(43, 43, 54));
  gotoLogin_->setTextAlignment(ui::TextAlignment::Center);
  addTapAction(*gotoLogin_, &TVLRegisterStepOneVC::gotoLoginVC, selfAs<TVLRegisterStepOneVC>());
  view()->addSubview(gotoLogin_);
}

void TVLRegisterStepOneVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Hidden on every appearance, so coming back from a pushed screen hides the bar again.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  kits::UsageStatistics::shared().beginPage(kRegisterStepOnePageName);
}

void TVLRegisterStepOneVC::viewDidAppear(bool animated) {
  TVLBaseViewController::viewDidAppear(animated);
  // Makes the system re-read prefersStatusBarHidden, which is true for this screen.
  setNeedsStatusBarAppearanceUpdate();
}

void TVLRegisterStepOneVC::touchesBegan(const ui::TouchSet&, const ui::Event*) {
  view()->endEditing(true);
}

void TVLRegisterStepOneVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kRegisterStepOnePageName);
}

void TVLRegisterStepOneVC::viewDidDisappear(bool animated) {
  TVLBaseViewController::viewDidDisappear(animated);
  // When resetToVoice reports true, the typed captcha is cleared as well, so a stale code is not
  // left for the next visit.
  if (countdown_ && countdown_->resetToVoice()) verifCodeTextField_->setText("");
}

void TVLRegisterStepOneVC::getVerifCode() {
  // The HUD is hidden by whichever callback the request ends in.
  chatShowHudInView(view(), "加载中...");
  getCaptchaApiManager()->loadData();
}

void TVLRegisterStepOneVC::getVoiceVerifCode() {
  chatShowHudInView(view(), "加载中...");
  getVoiceCaptchaApiManager()->loadData();
}

void TVLRegisterStepOneVC::registerNewUser() {
  chatShowHudInView(view(), "加载中...");
  // The next button only asks the server to check the captcha; phone and password are sent along
  // by paramsForApi, and nothing is stored until that check succeeds.
  checkCaptchaAPIManager()->loadData();
}

void TVLRegisterStepOneVC::dismissVC() {
  // Dismissing the presented navigation controller closes every screen on its stack together.
  if (auto navigation = navigationController()) navigation->dismissViewControllerAnimated(true);
}

void TVLRegisterStepOneVC::gotoLoginVC() {
  navigationController()->pushViewController(std::make_shared<TVLLoginViewController>(), true);
}

base::Value TVLRegisterStepOneVC::paramsForApi(RTAPIBaseManager& manager) {
  // Only the captcha check sends all three fields; both captcha requests send just the phone
  // number.
  if (&manager == checkCaptchaAPIManager_.get()) {
    return {{"phone", phoneNumTextField_->text()},
            {"captcha", verifCodeTextField_->text()},
            {"password", passwordTextField_->text()}};
  }
  return {{"phone", phoneNumTextField_->text()}};
}

void TVLRegisterStepOneVC::gotoProtocol() {
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString("用户协议");
  // The address is the "web.address" setting with the agreement path appended.
  web->setLoadUrlString(base::Settings::shared().string("web.address") + "/tarvelund/protocal");
  navigationController()->pushViewController(web, true);
}

std::shared_ptr<ui::ViewController> TVLRegisterStepOneVC::makeStepTwo() {
  return std::make_shared<TVLRegisterStepTwoVC>();
}

void TVLRegisterStepOneVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  // Managers are told apart by comparing addresses with the members that the accessors hold.
  if (&manager == getCaptchaApiManager_.get()) {
    countdown_->start(TVLCaptchaCountdown::Kind::kText);
  } else if (&manager == getVoiceCaptchaApiManager_.get()) {
    countdown_->start(TVLCaptchaCountdown::Kind::kVoice);
  } else if (&manager == checkCaptchaAPIManager_.get()) {
    // The phone number is stored first. If storing the password fails, the storage-full alert is
    // shown and step two is not pushed, while the phone number stays stored.
    TVLUserPassport::setPhoneNumberWithString(phoneNumTextField_->text());
    if (!TVLUserPassport::setPasswordWithString(passwordTextField_->text())) {
      TVLShowStorageFullAlert();
      return;
    }
    // A null step two leaves the user on this screen.
    if (auto stepTwo = makeStepTwo()) navigationController()->pushViewController(stepTwo, true);
  }
}

void TVLRegisterStepOneVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // A failed captcha check is only logged here; this screen shows the user nothing for it.
  if (&manager == checkCaptchaAPIManager_.get()) {
    TVLLog::info("注册第一步失败：\n%@", manager.methodName());
    return;
  }
  // Only captcha request managers carry failedMessage. Any other manager, or an empty message,
  // ends quietly, while a non-empty message becomes the offer to log in.
  auto* captcha = dynamic_cast<TVLCaptchaRequestManager*>(&manager);
  if (captcha && !captcha->failedMessage().empty()) offerLogin(captcha->failedMessage());
}

void TVLRegisterStepOneVC::offerLogin(const std::string& message) {
  auto alert = ui::AlertController::alertControllerWithTitle("提示", message,
                                                             ui::AlertControllerStyle::Alert);
  alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertActionStyle::Cancel, nullptr));
  // Captured weakly so the alert action does not keep the screen alive; if the screen is gone, the
  // tap does nothing.
  std::weak_ptr<TVLRegisterStepOneVC> weak = selfAs<TVLRegisterStepOneVC>();
  alert->addAction(
      ui::AlertAction::actionWithTitle("立即登录", ui::AlertActionStyle::Default, [weak](auto&) {
        if (auto screen = weak.lock()) screen->gotoLoginVC();
      }));
  presentViewController(alert, true);
}

std::optional<bool> TVLRegisterStepOneVC::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& field, ui::Range range, const std::string& string) {
  std::size_t limit = field == phoneNumTextField_    ? kPhoneLength
                      : field == verifCodeTextField_ ? kCaptchaLength
                                                     : kPasswordLength;
  // TVLFitsLength judges the text as it would be after the edit. An edit that would pass the limit
  // is refused and the keyboard closes.
  if (TVLFitsLength(field->text(), range, string, limit)) return true;
  field->resignFirstResponder();
  return false;
}

void TVLRegisterStepOneVC::textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) {
  // The slide goes to an absolute top rather than by an offset. Moving straight from the captcha
  // field to the password field therefore ends at −70, not −110.
  if (field == verifCodeTextField_) moveViewTo(view(), -kCaptchaLift);
  if (field == passwordTextField_) moveViewTo(view(), -kPasswordLift);
}

void TVLRegisterStepOneVC::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
  // When any field finishes editing, the view returns to its resting top of 0.
  moveViewTo(view(), 0);
}
