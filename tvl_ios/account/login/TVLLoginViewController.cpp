/*
 * Builds the login form, sends the phone and password, and on a good answer stores the user record
 * and hands off to messaging sign-in. The follow-up requests wait until messaging accepts. Three
 * managers share one parameter source and callback delegate: the login manager is matched by
 * identity, and the credit and login-time managers by type. callBackData_ holds the last stored
 * user record and is emptied whenever storing or messaging fails. While the password is edited,
 * the whole view is lifted.
 */
#include "tvl_ios/account/login/TVLLoginViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/find_password/TVLFindPasswordStepOneVC.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/account/shared/TVLActivationSupport.h"
#include "tvl_ios/account/shared/TVLLoginSequence.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/network/services/TVLUploadLocationAPIManager.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kPageName = "LoginPage";
// TVLFitsLength uses this to cap the phone entry at 11 characters.
constexpr double kPhoneLength = 11;
// The view moves up 50 points over 0.2 seconds while the password is edited.
constexpr double kPasswordLift = 50;
constexpr double kLiftSeconds = 0.2;

}  // namespace

TVLLoginViewController::TVLLoginViewController()
    : callBackData_(std::make_unique<base::Value>(base::Value::object())) {}

TVLLoginViewController::~TVLLoginViewController() = default;

const std::shared_ptr<TVLLoginAPIManager>& TVLLoginViewController::loginApiManager() {
  return screenManager(loginApiManager_);
}

const std::shared_ptr<TVLGetCreditAPIManager>& TVLLoginViewController::getCreditAPIManager() {
  return screenManager(getCreditAPIManager_);
}

const std::shared_ptr<TVLLoginTimeManager>& TVLLoginViewController::loginTimeManager() {
  return screenManager(loginTimeManager_);
}

void TVLLoginViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  *callBackData_ = base::Value::object();
  loadUI();
}

void TVLLoginViewController::loadUI() {
  // Vertical offsets are multiplied by k from TVLHeightScale, while horizontal sizes use the
  // screen width directly.
  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;

  auto header = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, 135 * k));
  header->setBackgroundColor(rgbColor(40, 40, 40));
  header->setUserInteractionEnabled(true);
  view()->addSubview(header);
  auto back = std::make_shared<ui::Button>(ui::Rect(0, 20, 44, 44));
  back->setImage(ui::Image::imageNamed("regStep1_back.png"), ui::ControlStateNormal);
  back->addTarget(selfAs<TVLLoginViewController>(), &TVLBaseViewController::backAction,
                  ui::ControlEventTouchUpInside);
  header->addSubview(back);
  // The logo is centred: at width 375 its x is (375 - 64) / 2 = 155.5.
  auto logo = std::make_shared<ui::ImageView>(ui::Rect((width - 64) / 2, 73 * k, 64, 13.5));
  logo->setImage(ui::Image::imageNamed("regStep1_logo.png"));
  header->addSubview(logo);
  // A 190-point rule, centred, sits 10·k below the logo.
  auto line = std::make_shared<ui::View>(
      ui::Rect((width - 190) / 2, logo->frame().maxY() + 10 * k, 190, 0.5));
  line->setBackgroundColor(ui::Color::whiteColor());
  header->addSubview(line);

  double fieldHeight = 56 * k;
  // The phone field starts 168·k below the header, which is 135·k high, so at 303·k. The password
  // field follows directly below, and both are width less 25 wide.
  phoneNumTextField_ =
      TVLMakeAccountField(ui::Rect(0, header->frame().maxY() + 168 * k, width - 25, fieldHeight),
                          "手机号", "regStep1_phone.png", ui::KeyboardType::NumberPad);
  phoneNumTextField_->setDelegate(selfAs<TVLLoginViewController>());
  view()->addSubview(phoneNumTextField_);
  passwordTextField_ =
      TVLMakeAccountField(ui::Rect(0, phoneNumTextField_->frame().maxY(), width - 25, fieldHeight),
                          "密码", "regStep1_password.png", ui::KeyboardType::Default);
  passwordTextField_->setSecureTextEntry(true);
  passwordTextField_->setDelegate(selfAs<TVLLoginViewController>());
  view()->addSubview(passwordTextField_);

  // The link is right-aligned under the password field: 60 wide, ending at the field's right edge,
  // 8 points below it.
  forgetPassword_ = std::make_shared<ui::Button>(ui::Rect(
      passwordTextField_->frame().maxX() - 60, passwordTextField_->frame().maxY() + 8, 60, 13));
  forgetPassword_->setTitle("忘记密码?", ui::ControlStateNormal);
  forgetPassword_->setTitleColor(rgbColor(136, 136, 136), ui::ControlStateNormal);
  forgetPassword_->titleLabel()->setFont(ui::Font::systemFontOfSize(11));
  forgetPassword_->addTarget(selfAs<TVLLoginViewController>(),
                             &TVLLoginViewController::gotoFindPasswordVC,
                             ui::ControlEventTouchUpInside);
  view()->addSubview(forgetPassword_);

  // The button is inset 28 points on each side and placed 145·k below the link.
  loginButton_ = std::make_shared<ui::Button>(
      ui::Rect(28, forgetPassword_->frame().maxY() + 145 * k, width - 56, 45));
  loginButton_->setTitle("登  录", ui::ControlStateNormal);
  loginButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  loginButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  loginButton_->setBackgroundColor(rgbColor(40, 40, 40));
  loginButton_->layer().setCornerRadius(4);
  loginButton_->addTarget(selfAs<TVLLoginViewController>(), &TVLLoginViewController::loginAction,
                          ui::ControlEventTouchUpInside);
  view()->addSubview(loginButton_);
}

void TVLLoginViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
  // The bar is hidden without animation because this screen draws its own header.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  // Coming back from password recovery asks for the (new) password again.
  if (passwordTextField_ && !passwordTextField_->text().empty()) passwordTextField_->setText("");
}

void TVLLoginViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
  // Ending editing here also lets textFieldDidEndEditing drop a lifted view back before the screen
  // goes.
  view()->endEditing(true);
}

void TVLLoginViewController::loginAction() {
  // This HUD is hidden by the failure callback, by a storage failure, or by either messaging
  // outcome.
  chatShowHudInView(view(), "加载中...");
  // The fields are not checked here; paramsForApi reads them when the manager asks.
  loginApiManager()->loadData();
}

void TVLLoginViewController::gotoFindPasswordVC() {
  navigationController()->pushViewController(std::make_shared<TVLFindPasswordStepOneVC>(), true);
}

void TVLLoginViewController::reqCreditAPI() {
  getCreditAPIManager()->loadData();
}

base::Value TVLLoginViewController::paramsForApi(RTAPIBaseManager& manager) {
  // The login manager is matched by identity; the other two by their type.
  if (&manager == loginApiManager_.get()) {
    return {{"phone", phoneNumTextField_->text()}, {"password", passwordTextField_->text()}};
  }
  if (dynamic_cast<TVLGetCreditAPIManager*>(&manager)) {
    return {{"userID", TVLUserPassport::getUserID()}, {"type", "1"}};
  }
  if (dynamic_cast<TVLLoginTimeManager*>(&manager)) {
    return {{"userID", TVLUserPassport::getUserID()}};
  }
  return base::Value::object();
}

void TVLLoginViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == loginApiManager_.get()) {
    *callBackData_ = loginApiManager_->userInfo();
    if (!TVLUserPassport::storageUserInfo(*callBackData_)) {
      // Messaging would sign in with a password that was never kept.
      hideChatHud();
      *callBackData_ = base::Value::object();
      TVLShowStorageFullAlert();
      return;
    }
    // The statistics sign-in happens before messaging answers, and messagingRefused undoes it.
    kits::UsageStatistics::shared().signIn(TVLUserPassport::getUserID());
    // The HUD stays until messaging has answered. Its success keeps the screen until it has
    // run; its failure only acts when the screen is still there.
    auto screen = selfAs<TVLLoginViewController>();
    std::weak_ptr<TVLLoginViewController> weak = screen;
    TVLSignInToMessaging(
        TVLUserPassport::getImName(), TVLUserPassport::getImPwd(),
        [screen] { screen->messagingAccepted(); },
        [weak](const kits::Error& error) {
          if (auto alive = weak.lock()) alive->messagingRefused(error);
        });
    return;
  }
  // A login-time success matches neither branch and does nothing. A credit success hides the HUD
  // and shows the pop-up only when the credit is positive.
  if (auto* credit = dynamic_cast<TVLGetCreditAPIManager*>(&manager)) {
    hideChatHud();
    if (base::intValue(credit->credit()) > 0) {
      TVLOpenCreditPopView::showNumberOfCreditValue(credit->credit(), 0);
    }
  }
}

void TVLLoginViewController::messagingAccepted() {
  hideChatHud();
  // The login time and credit are requested before the account screens close. The notification,
  // position upload and URL cache follow in that order.
  loginTimeManager()->loadData();
  reqCreditAPI();
  TVLCloseAccountScreens(*this);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  TVLUploadLocationAPIManager::shareUploadLocationAPIManager()->loadData();
  TVLStorage::setupURLCache();
}

void TVLLoginViewController::messagingRefused(const kits::Error& error) {
  hideChatHud();
  // Without messaging the client cannot work signed in: take the stored session back so the
  // failure shown is the whole truth.
  TVLUserPassport::logout();
  // The statistics sign-in from the success callback is taken back along with the session.
  kits::UsageStatistics::shared().signOff();
  *callBackData_ = base::Value::object();
  TVLShowMessagingRefusal(error);
}

void TVLLoginViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  // Only a login failure is logged; credit and login-time failures just hide the HUD.
  if (&manager == loginApiManager_.get()) TVLLog::info("登录接口请求 失败");
}

std::optional<bool> TVLLoginViewController::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& field, ui::Range range, const std::string& string) {
  // A change that would push the phone past 11 characters is refused and the keyboard dismissed.
  // The password field has no limit.
  if (field == phoneNumTextField_ && !TVLFitsLength(field->text(), range, string, kPhoneLength)) {
    field->resignFirstResponder();
    return false;
  }
  return true;
}

void TVLLoginViewController::textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) {
  // Only the password field lifts the view.
  if (field != passwordTextField_) return;
  ui::View::animateWithDuration(kLiftSeconds, [view = view()] {
    ui::Rect frame = view->frame();
    // The origin is set to -50 rather than moved by 50, so repeated begins do not stack.
    frame.origin.y = -kPasswordLift;
    view->setFrame(frame);
  });
}

void TVLLoginViewController::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
  // Any field that ends editing drops the view back to 0, including the phone field, which never
  // lifted it.
  ui::View::animateWithDuration(kLiftSeconds, [view = view()] {
    ui::Rect frame = view->frame();
    frame.origin.y = 0;
    view->setFrame(frame);
  });
}
