// The application delegate, where the process starts. Launching builds the one window with the
// root controller, starts the location service, messaging, the map engine, the share kit and the
// usage statistics in a fixed order, shows the window, registers for notifications, sets the log
// mask and checks once for a newer client version (offering the store page when there is one).
// Afterwards it routes incoming URLs to the payment client first, then to the share kit, clears
// the icon badge on return to the foreground and passes background and foreground changes on.
//
// A main program starts the client with
//   ui::applicationMain(std::make_shared<AppDelegate>());
// and a headless run (tests, benchmarks) with
//   ui::Application::sharedApplication().launch(std::make_shared<AppDelegate>());
// after which window() is the key window and its root is TVLRootViewController.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/map/map_manager.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/shell/TVLVersionUpdateManager.h"

// Tags of the update alerts.
inline constexpr long kTVLPressingUpdateAlertTag = 1234;
inline constexpr long kTVLUpdateAlertTag = 4321;
// The setting that holds the client's store page.
inline constexpr const char* kTVLStoreURLSetting = "app.store_url";

class AppDelegate : public ui::ApplicationDelegate,
                    public ui::AlertViewDelegate,
                    public RTAPIManagerApiCallBackDelegate,
                    public RTAPIManagerParamSourceDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const base::Value& launchOptions) override;
  void applicationWillResignActive(ui::Application& application) override;
  void applicationWillEnterForeground(ui::Application& application) override;
  void applicationDidBecomeActive(ui::Application& application) override;
  std::optional<bool> openURL(ui::Application& application, const std::string& url,
                              const base::Value& options) override;
  std::optional<bool> openURL(ui::Application& application, const std::string& url,
                              const std::string& sourceApplication,
                              const base::Value& annotation) override;
  void didRegisterUserNotificationSettings(ui::Application& application,
                                           const ui::UserNotificationSettings& settings) override;

  std::shared_ptr<ui::Window> window() const override { return window_; }
  // Kept so that the map engine lives as long as the process.
  const std::shared_ptr<kits::MapManager>& mapManager() const { return mapManager_; }
  // Made on first use, with this delegate as its delegate and parameter source.
  const std::shared_ptr<TVLVersionUpdateManager>& versionUpdateManager();

  void checkVersion();
  void _initMapSDk();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;

 private:
  // Payment returns first, then share returns.
  bool routeURL(const std::string& url);

  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<kits::MapManager> mapManager_;
  std::shared_ptr<TVLVersionUpdateManager> versionUpdateManager_;
};
