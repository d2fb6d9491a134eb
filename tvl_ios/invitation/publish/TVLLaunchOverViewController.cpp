/*
 * Builds the finished-launch screen in code and handles its three ways out. viewDidLoad sets the
 * bar title and buttons and blanks the left button's picture. buildContent then lays out the
 * success icon, the congratulation, the paid line with its wallet icon and the detail button,
 * placing each under the one above by that frame's maxY. The notification suggestion is checked
 * while this content is built. Leaving either pushes the detail screen on the same stack, or goes
 * through showTab, which selects a tab and unwinds the launch flow.
 */
#include "tvl_ios/invitation/publish/TVLLaunchOverViewController.h"

#include <cmath>
#include <optional>

#include "platform/base/format.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"
#include "tvl_ios/ui/views/RGBColor.h"

void TVLLaunchOverViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  createNavBarViewTitle("发布完成", "排行", "个人", &TVLLaunchOverViewController::gotoInvitationVC,
                        &TVLLaunchOverViewController::gotoPersonalVC);
  if (const auto& bar = superNavBarView()) {
    // Clearing the image for both the normal and highlighted states leaves the left button with no
    // picture in either state.
    bar->leftButton()->setImage(nullptr, ui::ControlStateNormal);
    bar->leftButton()->setImage(nullptr, ui::ControlStateHighlighted);
  }
  buildContent();
}

void TVLLaunchOverViewController::buildContent() {
  double width = ui::Screen::mainScreen().bounds().width();
  // Vertical gaps scale with the screen width against a 375-point reference; on a 375-wide screen
  // the scale is 1 and the icon's top is 64 + 60 = 124.
  double scale = width / 375;
  auto success =
      std::make_shared<ui::ImageView>(ui::Rect((width - 60) / 2, 64 + 60 * scale, 60, 60));
  success->setImage(ui::Image::imageNamed("launch_success.png"));
  view()->addSubview(success);

  auto congratulation = std::make_shared<ui::Label>(
      ui::Rect((width - 160) / 2, success->frame().maxY() + 23 * scale, 160, 30));
  congratulation->setFont(ui::Font::systemFontOfSize(20));
  congratulation->setTextAlignment(ui::TextAlignment::Center);
  congratulation->setTextColor(rgbColor(43, 43, 54));
  congratulation->setText("恭喜，发布成功!");
  view()->addSubview(congratulation);

  std::string paid = base::format("你已支付：%@", creditNum_);
  ui::Font font = ui::Font::systemFontOfSize(20);
  // The paid line is measured on one 30-point line with an effectively unbounded width, so the
  // label is exactly as wide as its text, rounded up.
  double paidWidth = std::ceil(ui::boundingRectWithSize(paid, ui::Size{1e6, 30},
                                                        ui::StringDrawingUsesLineFragmentOrigin,
                                                        {{ui::FontAttributeName, font}})
                                   .width());
  paidLabel_ =
      std::make_shared<ui::Label>(ui::Rect(0, congratulation->frame().maxY() + 10, paidWidth, 30));
  // The label and the wallet icon after it (a 10-point gap plus 20 wide) form a group 30 points
  // wider than the label, and shifting the label's centre 15 left centres that group. For example,
  // with width 375 and text 100 wide, the label spans 122.5 to 222.5 and the icon 232.5 to 252.5,
  // so the group is centred at 187.5.
  paidLabel_->setCenter(ui::Point{width / 2 - 15, paidLabel_->center().y});
  paidLabel_->setFont(font);
  paidLabel_->setTextAlignment(ui::TextAlignment::Center);
  paidLabel_->setTextColor(rgbColor(251, 94, 94));
  paidLabel_->setText(paid);
  view()->addSubview(paidLabel_);
  // Runs during layout and presents the suggestion only when the notification settings allow no
  // type; its answer is not used here.
  isNotAllowedNotification();

  auto wallet =
      std::make_shared<ui::ImageView>(ui::Rect(paidLabel_->frame().maxX() + 10, 0, 20, 20));
  // The icon's frame starts at y 0 and is then moved vertically onto the paid label's centre.
  wallet->setCenter(ui::Point{wallet->center().x, paidLabel_->center().y});
  wallet->setImage(ui::Image::imageNamed("credit_wallet.png"));
  view()->addSubview(wallet);

  detailButton_ = std::make_shared<ui::Button>(
      ui::Rect(20, paidLabel_->frame().maxY() + 40 * scale, width - 40, 48));
  detailButton_->setBackgroundColor(rgbColor(251, 94, 94));
  detailButton_->setTitle("查看详情", ui::ControlStateNormal);
  detailButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  detailButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(17));
  auto self = selfAs<TVLLaunchOverViewController>();
  detailButton_->addTarget(self, &TVLLaunchOverViewController::gotoDetailVC,
                           ui::ControlEventTouchUpInside);
  // Without the new invitation's id there is no detail to open.
  detailButton_->setHidden(inviteID_.empty());
  view()->addSubview(detailButton_);
}

bool TVLLaunchOverViewController::isNotAllowedNotification() {
  ui::Application& application = ui::Application::sharedApplication();
  // Any allowed type, even a single one, means no suggestion.
  if (application.currentUserNotificationSettings().types != ui::UserNotificationTypeNone) {
    return false;
  }
  auto alert = ui::AlertController::alertControllerWithTitle(
      std::nullopt, "为保障您能及时看到报名信息\n建议您去设置消息通知",
      ui::AlertControllerStyle::Alert);
  alert->addAction(ui::AlertAction::actionWithTitle("取消", ui::AlertActionStyle::Cancel, nullptr));
  alert->addAction(
      ui::AlertAction::actionWithTitle("去设置", ui::AlertActionStyle::Default, [](auto&) {
        ui::Application& app = ui::Application::sharedApplication();
        // The settings page opens only if the application reports that it can open that URL;
        // otherwise the action just closes the alert.
        if (app.canOpenURL(ui::ApplicationOpenSettingsURLString)) {
          app.openURL(ui::ApplicationOpenSettingsURLString);
        }
      }));
  presentViewController(alert, true);
  return true;
}

void TVLLaunchOverViewController::gotoDetailVC() {
  // Checked here as well as by hiding the button, so a direct call with no id pushes nothing.
  if (inviteID_.empty()) return;
  auto navigation = navigationController();
  if (!navigation) return;
  navigation->pushViewController(std::make_shared<TVLInvitationDetailVC>(inviteID_, std::nullopt),
                                 true);
}

void TVLLaunchOverViewController::gotoInvitationVC() {
  showTab(kTVLInvitationTabIndex);
}

void TVLLaunchOverViewController::gotoPersonalVC() {
  showTab(kTVLMeTabIndex);
}

void TVLLaunchOverViewController::showTab(size_t index) {
  // The tab is selected first, and then the launch flow is removed so that tab is what shows.
  TVLSelectMainTab(index);
  if (auto presenting = presentingViewController()) {
    while (auto further = presenting->presentingViewController()) presenting = further;
    presenting->dismissViewControllerAnimated(true);
  } else if (auto navigation = navigationController()) {
    // When nothing presented this screen, popping to the root takes the launch flow's pushed
    // screens off the stack.
    navigation->popToRootViewControllerAnimated(true);
  }
}
