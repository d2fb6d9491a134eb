/*
 * Runs the check-in prompt screen. loadSubView builds every view once. viewWillAppear brings the
 * check box in line with the stored do-not-remind value, and a tap on the box flips the box and
 * that value together. The open and close buttons go through sendState, which sets state_ before
 * starting the PlayState manager. paramsForApi reads state_ when the manager asks for parameters,
 * and managerCallAPIDidSuccess reads it again to choose between pushing the board and popping to
 * the root.
 */
#include "tvl_ios/activity/board/TVLWantPlayMsgViewController.h"

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

// The two-line explanation shown under the title.
constexpr char kExplanation[] = "开启后,您将出现在今日签到的榜单里\n至次日凌晨四点";

// Keeps the view's vertical centre and only moves it to the middle of the given width.
void centreHorizontally(ui::View& view, double width) {
  ui::Point centre = view.center();
  centre.x = width / 2;
  view.setCenter(centre);
}

// Missing, "" or null.
bool isUnset(const base::Value& value) {
  // Only null and the empty string count as unset; a number or any other type counts as stored.
  return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

}  // namespace

TVLWantPlayMsgViewController::TVLWantPlayMsgViewController() {
  // Set in the constructor so it already applies when the prompt is pushed.
  setHidesBottomBarWhenPushed(true);
}

TVLWantPlayMsgViewController::~TVLWantPlayMsgViewController() = default;

const std::shared_ptr<TVLPlayStateAPIManager>& TVLWantPlayMsgViewController::playStateManager() {
  return screenManager(playStateManager_);
}

void TVLWantPlayMsgViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  loadSubView();
}

void TVLWantPlayMsgViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // A missing or empty value is first stored as "1", which means remind.
  base::Value stored = TVLUserPassport::isRemindNextTime();
  if (isUnset(stored)) {
    stored = "1";
    TVLUserPassport::setIsRemindNextTime(stored);
  }
  // Only an exact "0" ticks the box; any other stored value shows it unticked.
  checkBoxTicked_ = stored == "0";
  showCheckBox();
  view()->setBackgroundColor(ui::Color::whiteColor());
}

void TVLWantPlayMsgViewController::loadSubView() {
  // The prompt itself as a shared pointer, used as the target of every button action below.
  auto screen = selfAs<TVLWantPlayMsgViewController>();
  const ui::Size size = TVLScreenSize();
  const double viewWidth = view()->bounds().width();

  auto background = std::make_shared<ui::ImageView>(view()->bounds());
  background->setImage(ui::Image::imageNamed("IWantPlay_bg.png"));
  view()->addSubview(background);

  // 160 points narrower than the screen, centred at y 42.
  auto title = std::make_shared<ui::Label>(ui::Rect(0, 0, size.width - 160, 30));
  title->setCenter(ui::Point{size.width / 2, 42});
  title->setBackgroundColor(ui::Color::clearColor());
  title->setText("打开今日签到");
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setTextColor(ui::Color::whiteColor());
  title->setFont(ui::Font::systemFontOfSize(16));
  view()->addSubview(title);

  backButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  backButton_->setFrame(ui::Rect(6, 20, 44, 44));
  auto backIcon = ui::Image::imageNamed("nav_backIcon.png");
  backButton_->setImage(backIcon, ui::ControlStateNormal);
  backButton_->setImage(backIcon, ui::ControlStateHighlighted);
  backButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(16));
  backButton_->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
  backButton_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
  backButton_->setAccessibilityLabel("返回");
  backButton_->addTarget(screen, &TVLBaseViewController::backAction, ui::ControlEventTouchUpInside);
  view()->addSubview(backButton_);

  subtTitleLable_ =
      labelWithFrame(ui::Rect(0, TVLScaledHeight(160), size.width, TVLScaledHeight(50)),
                     ui::Font::systemFontOfSize(15), rgbColor(236, 236, 236));
  subtTitleLable_->setNumberOfLines(0);
  // Centred in the view's width, although the frame was sized from the screen width.
  centreHorizontally(*subtTitleLable_, viewWidth);
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  paragraph.alignment = ui::TextAlignment::Center;
  subtTitleLable_->setAttributedText(ui::AttributedString(
      kExplanation, {{ui::FontAttributeName, ui::Font::systemFontOfSize(15)},
                     {ui::ForegroundColorAttributeName, rgbColor(236, 236, 236)},
                     {ui::ParagraphStyleAttributeName, paragraph}}));
  view()->addSubview(subtTitleLable_);

  selectShowTipBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  // Placed 30 scaled points below the explanation, so the explanation's frame must be set first.
  selectShowTipBtn_->setFrame(
      ui::Rect(0, subtTitleLable_->frame().maxY() + TVLScaledHeight(30), 170, 20));
  centreHorizontally(*selectShowTipBtn_, viewWidth);
  selectShowTipBtn_->setTitle("下次不再提示", ui::ControlStateNormal);
  selectShowTipBtn_->setTitleColor(rgbColor(174, 174, 174), ui::ControlStateNormal);
  selectShowTipBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  selectShowTipBtn_->setImageEdgeInsets(ui::EdgeInsets{0, -5, 0, 0});
  selectShowTipBtn_->addTarget(screen, &TVLWantPlayMsgViewController::selectNeedShowTips,
                               ui::ControlEventTouchUpInside);
  // Sets the box picture from the current flag as soon as the button exists; viewWillAppear sets
  // it again once the stored value is read.
  showCheckBox();
  view()->addSubview(selectShowTipBtn_);

  // The side margin scales with the screen at 60 points per 375. For example, width 375 gives 315,
  // and width 414 gives 414 − 66.24 = 347.76.
  const double buttonWidth = size.width - size.width * 60 / 375;
  const double buttonHeight = TVLScaledHeight(48);
  // The close button's bottom sits 32 scaled points above the view's bottom.
  closeButton_ = framedButton(
      "退 出", ui::Rect(0, view()->bounds().height() - TVLScaledHeight(32) - buttonHeight,
                        buttonWidth, buttonHeight));
  centreHorizontally(*closeButton_, viewWidth);
  closeButton_->addTarget(screen, &TVLWantPlayMsgViewController::closeWantToPlay,
                          ui::ControlEventTouchUpInside);
  view()->addSubview(closeButton_);

  // Stacked 5 scaled points above the close button, with the same x and size, so it must be built
  // after closeButton_.
  openButton_ = framedButton(
      "打 开", ui::Rect(closeButton_->frame().minX(),
                        closeButton_->frame().minY() - TVLScaledHeight(5) - buttonHeight,
                        buttonWidth, buttonHeight));
  openButton_->addTarget(screen, &TVLWantPlayMsgViewController::openWantToPlay,
                         ui::ControlEventTouchUpInside);
  view()->addSubview(openButton_);
}

// The shared look of both framed buttons: an 18-point light title, a clear background and a thin
// grey border.
std::shared_ptr<ui::Button> TVLWantPlayMsgViewController::framedButton(const std::string& title,
                                                                       const ui::Rect& frame) {
  auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
  button->setFrame(frame);
  button->setTitle(title, ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(18));
  button->setTitleColor(rgbColor(236, 236, 236), ui::ControlStateNormal);
  button->setTitleColor(rgbColor(236, 236, 236), ui::ControlStateHighlighted);
  button->setBackgroundColor(ui::Color::clearColor());
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(rgbColor(136, 136, 136));
  return button;
}

void TVLWantPlayMsgViewController::showCheckBox() {
  // Does nothing until loadSubView has made the button, so viewWillAppear may call it at any time.
  if (!selectShowTipBtn_) return;
  auto image =
      ui::Image::imageNamed(checkBoxTicked_ ? "checkBox_selected.png" : "checkBox_unselected.png");
  selectShowTipBtn_->setImage(image, ui::ControlStateNormal);
  selectShowTipBtn_->setImage(image, ui::ControlStateHighlighted);
}

// A ticked box stores "0" and an unticked box stores "1", matching how viewWillAppear reads the
// value back.
void TVLWantPlayMsgViewController::selectNeedShowTips() {
  checkBoxTicked_ = !checkBoxTicked_;
  showCheckBox();
  TVLUserPassport::setIsRemindNextTime(checkBoxTicked_ ? "0" : "1");
}

// Checks sign-in before activation. A signed-out user gets registration in a navigation
// controller, and a signed-in but unactivated user gets activation. Either way the caller sends
// nothing.
bool TVLWantPlayMsgViewController::passesAccountGates() {
  if (!TVLUserPassport::isLogined()) {
    presentViewController(
        std::make_shared<ui::NavigationController>(std::make_shared<TVLRegisterStepOneVC>()), true);
    return false;
  }
  if (TVLUserPassport::needsActivation()) {
    presentViewController(std::make_shared<TVLRegisterActiveViewController>(), true);
    return false;
  }
  return true;
}

void TVLWantPlayMsgViewController::sendState(const char* state) {
  if (!passesAccountGates()) return;
  // Set only after the gates pass, so a refused tap leaves the previous state in place.
  state_ = state;
  playStateManager()->loadData();
}

void TVLWantPlayMsgViewController::openWantToPlay() {
  sendState("1");
}

void TVLWantPlayMsgViewController::closeWantToPlay() {
  sendState("2");
}

base::Value TVLWantPlayMsgViewController::paramsForApi(RTAPIBaseManager& manager) {
  // Gives null parameters to any manager other than the prompt's own.
  if (&manager != playStateManager_.get()) return nullptr;
  return {{"userID", TVLUserPassport::getUserID()}, {"state", state_}};
}

void TVLWantPlayMsgViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager != playStateManager_.get()) return;
  TVLLog::info("成功：\n%@", manager.methodName());
  // Posted before any navigation, so listeners learn of the change even when there is no
  // navigation controller.
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLWantPlayStateChangeNotification);
  auto navigation = navigationController();
  if (!navigation) return;
  // "1" pushes the board and "2" returns to the navigation root; any other state only notifies.
  if (state_ == "1") {
    navigation->pushViewController(std::make_shared<TVLWantToPlayViewController>(), true);
  } else if (state_ == "2") {
    navigation->popToRootViewControllerAnimated(true);
  }
}

void TVLWantPlayMsgViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // A failure only logs. The screen stays as it is and state_ keeps its value.
  TVLLog::info("失败：\n%@", manager.methodName());
}
