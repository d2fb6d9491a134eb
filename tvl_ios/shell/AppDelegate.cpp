/*
 * Runs the client's launch sequence and then answers application events. Launching fetches the
 * root controller first but hands it to the window only after the city list, messaging, the map
 * engine, the share kit and statistics have started. It then registers for notifications and
 * checks the version. The check goes through the lazily made update manager, whose delegate and
 * parameter source are this object. Its success answer may raise an alert whose update button
 * opens the store page, and URL opens from both entry points share routeURL.
 */
#include "tvl_ios/shell/AppDelegate.h"

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/log_sink.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/kits/map/map_view.h"
#include "platform/kits/payment/payment_client.h"
#include "platform/kits/share/share_kit.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/net/http_client.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/network/services/AIFCityListManager.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/UIViewController+MethodSwizzling.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"

namespace {

// Only error and fatal lines are written once the client runs.
constexpr int kRunningLogMask = TVLLog::kError | TVLLog::kFatal;
// The statistics client sends at each launch.
constexpr int kStatisticsPolicy = 1;

// The version reported to statistics and compared against the update offer.
std::string shortVersion() {
  return base::stringValue(
      base::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString"));
}

}  // namespace

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const base::Value&) {
  // What the phone does as the classes load: the back-swipe rule for every controller.
  installBackSwipeHooks();
  window_ = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
  window_->setBackgroundColor(ui::Color::whiteColor());
  // The phone loads the root's view when the window shows; this toolkit's window loads it when
  // it gets its root. The root (whose tabs need the messaging kit) joins the window just before
  // it shows, so its view loads after the kits have started, as on the phone.
  std::shared_ptr<TVLRootViewController> root = TVLRootViewController::sharedRootViewController();

  AIFLocationManager::sharedInstance()->cityListManager()->loadData();
  TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
  _initMapSDk();
  TVLSocialShareManager::defaultTVLSocialShareManager()->configData();

  kits::UsageStatistics& statistics = kits::UsageStatistics::shared();
  statistics.setEncryptionEnabled(true);
  statistics.setAppVersion(shortVersion());
  statistics.start(base::Settings::shared().string("statistics.app_key"), kStatisticsPolicy, "");

  window_->setRootViewController(root);
  window_->makeKeyAndVisible();

  // The answer comes to didRegisterUserNotificationSettings, which then asks for remote
  // notifications.
  application.registerUserNotificationSettings(ui::UserNotificationSettings::settingsForTypes(
      ui::UserNotificationTypeBadge | ui::UserNotificationTypeSound |
      ui::UserNotificationTypeAlert));
  // Narrowed only after the launch steps, so lines written during those steps use the earlier
  // level.
  TVLLog::setLogLevel(kRunningLogMask);
  application.setNetworkActivityIndicatorVisible(true);
  kits::PaymentClient::shared().setDebugMode(false);
  // The last launch step; its answer arrives through managerCallAPIDidSuccess or
  // managerCallAPIDidFailed.
  checkVersion();
  return true;
}

void AppDelegate::applicationWillResignActive(ui::Application&) {
  kits::MapView::willEnterBackground();
}

void AppDelegate::applicationWillEnterForeground(ui::Application& application) {
  // Clears the badge on every return to the foreground.
  application.setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationDidBecomeActive(ui::Application&) {
  kits::ShareKit::shared().applicationDidBecomeActive();
  kits::MapView::didEnterForeground();
}

std::optional<bool> AppDelegate::openURL(ui::Application&, const std::string& url,
                                         const base::Value&) {
  return routeURL(url);
}

std::optional<bool> AppDelegate::openURL(ui::Application&, const std::string& url,
                                         const std::string&, const base::Value&) {
  return routeURL(url);
}

bool AppDelegate::routeURL(const std::string& url) {
  // A URL taken by the payment client never reaches the share kit; a URL taken by neither returns
  // false.
  if (kits::PaymentClient::shared().handleOpenURL(url)) return true;
  return kits::ShareKit::shared().handleOpenURL(url);
}

void AppDelegate::didRegisterUserNotificationSettings(ui::Application& application,
                                                      const ui::UserNotificationSettings&) {
  // The second half of the registration requested at launch.
  application.registerForRemoteNotifications();
}

const std::shared_ptr<TVLVersionUpdateManager>& AppDelegate::versionUpdateManager() {
  // weak_from_this is empty unless this delegate is owned by a shared_ptr, as both start-up forms
  // in the header make it. The manager holds no strong reference back.
  if (!versionUpdateManager_) {
    versionUpdateManager_ = TVLVersionUpdateManager::create();
    versionUpdateManager_->setDelegate(weak_from_this());
    versionUpdateManager_->setParamSource(weak_from_this());
  }
  return versionUpdateManager_;
}

void AppDelegate::checkVersion() {
  versionUpdateManager()->loadData();
}

void AppDelegate::_initMapSDk() {
  mapManager_ = std::make_shared<kits::MapManager>();
  // A failed start is only logged; launch goes on without the map engine.
  if (!mapManager_->start(base::Settings::shared().string("map.app_key"))) {
    base::logLine(base::LogLevel::kInfo, "manager start failed!");
  }
}

base::Value AppDelegate::paramsForApi(RTAPIBaseManager&) {
  // The version request's only parameter.
  return {{"platform", "ios"}};
}

void AppDelegate::managerCallAPIDidSuccess(RTAPIBaseManager&) {
  // kNone raises nothing. kPressingUpdate puts the update choice at index 0, and any other offer
  // puts it at index 1; the tag tells clickedButtonAtIndex which layout it is.
  TVLVersionOffer offer = TVLVersionOfferFor(versionUpdateManager()->data(), shortVersion());
  if (offer == TVLVersionOffer::kNone) return;
  bool pressing = offer == TVLVersionOffer::kPressingUpdate;
  auto alert = std::make_shared<ui::AlertView>(
      std::nullopt, pressing ? "DAVORI有新版本了哟,前往更新?" : "DAVORI有新版本了哟",
      weak_from_this(), pressing ? "前往更新" : "知道了",
      std::vector<std::string>{pressing ? "暂不更新" : "去更新"});
  alert->setTag(pressing ? kTVLPressingUpdateAlertTag : kTVLUpdateAlertTag);
  alert->show();
}

void AppDelegate::managerCallAPIDidFailed(RTAPIBaseManager&) {
  // A failed check is only logged and not retried.
  TVLLog::info("请求失败");
}

void AppDelegate::clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                       long buttonIndex) {
  // Only the update choice of either layout opens the store page; every other button does nothing
  // here.
  bool update = (alertView->tag() == kTVLPressingUpdateAlertTag && buttonIndex == 0) ||
                (alertView->tag() == kTVLUpdateAlertTag && buttonIndex == 1);
  if (update) {
    ui::Application::sharedApplication().openURL(
        base::Settings::shared().string(kTVLStoreURLSetting));
  }
}
