/*
 * Builds the activation-failed screen from top to bottom, placing each element below the previous
 * one's maxY with gaps multiplied by the height scale k. The account label and the copy button
 * both read shownAccount. openWeChat copies the account, fetches the tab bar controller before the
 * account screens close, announces the login change and selects the first tab. Only after that
 * does it try the WeChat link. Page statistics open in viewWillAppear and close in
 * viewWillDisappear under the same page name.
 */
#include "tvl_ios/account/activation/TVLOpenWeChatViewController.h"

#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/shared/TVLAccountFields.h"
#include "tvl_ios/account/shared/TVLLoginSequence.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {
constexpr const char* kOpenWeChatPageName = "BrushFaceFailPage";
// The official account's WeChat QR link.
constexpr const char* kWeChatQRLink = "weixin://qr/Dv7qK2mX9pLs4RtW8nYb";
}  // namespace

void TVLOpenWeChatViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
  createNavBarViewTitle("刷脸失败", "", std::nullopt, &TVLBaseViewController::backAction);

  double k = TVLHeightScale();
  double width = ui::Screen::mainScreen().bounds().size.width;
  // The 123-point picture is centred by (width - 123) / 2; on a 375-point screen its left edge is
  // at 126.
  auto picture = std::make_shared<ui::ImageView>(ui::Rect((width - 123) / 2, 64 + 35 * k, 123, 28));
  picture->setImage(ui::Image::imageNamed("inputAddressBookFailed.png"));
  view()->addSubview(picture);
  auto note = TVLMakeCentredLabel(
      "您一位DAVORI用户都不认识\n请添加官方微信号获取邀请码", picture->frame().maxY() + 24 * k, 48,
      ui::Font::systemFontOfSize(16), ui::Color(1.0 / 3, 1.0 / 3, 1.0 / 3));
  view()->addSubview(note);
  // The text is built once, here, from shownAccount, so the id has to be set with setWcMemID
  // before the view loads for it to show.
  accountLabel_ = TVLMakeCentredLabel(base::format("微信号：%@", shownAccount()),
                                      note->frame().maxY() + 122 * k, 25,
                                      ui::Font::boldSystemFontOfSize(21), rgbColor(75, 74, 74));
  view()->addSubview(accountLabel_);
  openButton_ = TVLMakeOutcomeButton("复制并去微信添加", accountLabel_->frame().maxY() + 149 * k);
  openButton_->setBackgroundColor(rgbColor(100, 101, 101));
  openButton_->addTarget(selfAs<TVLOpenWeChatViewController>(),
                         &TVLOpenWeChatViewController::openWeChat, ui::ControlEventTouchUpInside);
  view()->addSubview(openButton_);
}

void TVLOpenWeChatViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kOpenWeChatPageName);
}

void TVLOpenWeChatViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kOpenWeChatPageName);
}

std::string TVLOpenWeChatViewController::shownAccount() const {
  return wcMemID_.empty() ? kTVLDefaultWeChatAccount : wcMemID_;
}

void TVLOpenWeChatViewController::openWeChat() {
  ui::Pasteboard::generalPasteboard()->setString(shownAccount());
  // Fetched before TVLCloseAccountScreens runs; when there is no tab bar controller, the tab
  // switch below is skipped.
  auto tabs = tabBarController();
  TVLCloseAccountScreens(*this);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  if (tabs) tabs->setSelectedIndex(0);
  auto& application = ui::Application::sharedApplication();
  // When the system reports that the link cannot be opened, nothing opens, but the account is
  // already on the pasteboard and the account screens are already closed.
  if (application.canOpenURL(kWeChatQRLink)) application.openURL(kWeChatQRLink);
}
