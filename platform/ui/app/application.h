// The application object: its delegate and life cycle, its windows (and which one is key),
// the status bar, the icon badge, notification registration, the network activity indicator,
// and opening URLs through a registry of scheme handlers.
//
// Nothing happens by itself: the runnable client (applicationMain) or a test drives the life
// cycle with launch(), resignActive(), enterBackground(), enterForeground(), becomeActive(),
// terminate() and openIncomingURL(). Each step calls the delegate and posts the matching
// notification on the default centre (object null), so anything may follow the life cycle
// (the application delegate synchronises its user defaults at background and terminate).
//
// URL opening: openURL / canOpenURL look up the handler registered for the URL's scheme
// (case-insensitive); with none, nothing opens. Every call is recorded for tests. The runnable
// client registers http and https to the desktop (desktop_opener.h).
//
// One per process; its state is dropped on a simulated relaunch. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controllers/status_bar.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class Application;
class Window;

enum class ApplicationState { Active, Inactive, Background };

using UserNotificationType = unsigned;
enum : UserNotificationType {
  UserNotificationTypeNone = 0,
  UserNotificationTypeBadge = 1 << 0,
  UserNotificationTypeSound = 1 << 1,
  UserNotificationTypeAlert = 1 << 2,
};

struct UserNotificationSettings {
  UserNotificationType types = UserNotificationTypeNone;
  static UserNotificationSettings settingsForTypes(UserNotificationType types) { return {types}; }
};

inline constexpr char ApplicationDidFinishLaunchingNotification[] =
    "UIApplicationDidFinishLaunchingNotification";
inline constexpr char ApplicationWillResignActiveNotification[] =
    "UIApplicationWillResignActiveNotification";
inline constexpr char ApplicationDidEnterBackgroundNotification[] =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr char ApplicationWillEnterForegroundNotification[] =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr char ApplicationDidBecomeActiveNotification[] =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr char ApplicationWillTerminateNotification[] =
    "UIApplicationWillTerminateNotification";
// Posted when the user taps the status bar; the scroll view marked scrolls-to-top answers it.
inline constexpr char ApplicationStatusBarTappedNotification[] =
    "UIApplicationStatusBarTappedNotification";
// The application's own page in the system settings.
inline constexpr char ApplicationOpenSettingsURLString[] = "app-settings:";

// Every operation is optional; defaults do nothing (launching answers true).
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  virtual bool didFinishLaunchingWithOptions(Application& application,
                                             const base::Value& launchOptions) {
    return true;
  }
  virtual void applicationWillResignActive(Application& application) {}
  virtual void applicationDidEnterBackground(Application& application) {}
  virtual void applicationWillEnterForeground(Application& application) {}
  virtual void applicationDidBecomeActive(Application& application) {}
  virtual void applicationWillTerminate(Application& application) {}

  // The two open-URL entries; nullopt = not implemented. The options form is asked first.
  virtual std::optional<bool> openURL(Application& application, const std::string& url,
                                      const base::Value& options) {
    return std::nullopt;
  }
  virtual std::optional<bool> openURL(Application& application, const std::string& url,
                                      const std::string& sourceApplication,
                                      const base::Value& annotation) {
    return std::nullopt;
  }

  virtual void didRegisterUserNotificationSettings(Application& application,
                                                   const UserNotificationSettings& settings) {}
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(
      Application& application, const std::vector<uint8_t>& deviceToken) {}
  virtual void didReceiveRemoteNotification(Application& application, const base::Value& userInfo) {
  }

  // The delegate's window, where the application shows window-level overlays.
  virtual std::shared_ptr<Window> window() const { return nullptr; }
};

class Application {
 public:
  static Application& sharedApplication();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // --- Delegate and life cycle.
  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  // Held strongly, as the application keeps its delegate for the process.
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  ApplicationState applicationState() const { return state_; }
  bool isLaunched() const { return launched_; }

  // Sets the delegate, finishes launching (didFinishLaunchingWithOptions), then becomes
  // active. Returns the delegate's answer. A second launch is refused (false).
  bool launch(std::shared_ptr<ApplicationDelegate> delegate);
  bool launch(std::shared_ptr<ApplicationDelegate> delegate, const base::Value& launchOptions);
  // Active -> inactive (a call or an alert of the system in front).
  void resignActive();
  // Inactive -> active.
  void becomeActive();
  // Active or inactive -> background (resigning first when active).
  void enterBackground();
  // Background -> active (will-enter-foreground, then did-become-active).
  void enterForeground();
  // Resigns when active, then will-terminate; ends applicationMain's loop.
  void terminate();
  // A URL handed to the application from outside: the delegate's open-URL entries decide.
  bool openIncomingURL(const std::string& url, const std::string& sourceApplication = "");
  bool openIncomingURL(const std::string& url, const std::string& sourceApplication,
                       const base::Value& annotation);

  // --- Windows. The key window is the last one made key (a weak reference).
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  // Live windows, oldest first.
  std::vector<std::shared_ptr<Window>> windows() const;

  // --- Status bar. Hidden and style change at once; the frame is the top 20 points of the
  // screen, empty while hidden. updateStatusBarAppearance applies the preferences of the
  // controller in charge (see ViewController); the last change wins.
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  Rect statusBarFrame() const;
  void updateStatusBarAppearance();
  // What a tap on the status bar does: posts ApplicationStatusBarTappedNotification.
  void statusBarTapped();

  // --- Badge, activity indicator, notifications.
  long applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(long number) { badge_ = number < 0 ? 0 : number; }
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }
  // The simulated device grants every type asked for (see setGrantedNotificationTypes); the
  // delegate hears the settings on the next turn of the main loop.
  void registerUserNotificationSettings(const UserNotificationSettings& settings);
  // What the user allowed; no type before registration.
  UserNotificationSettings currentUserNotificationSettings() const { return current_; }
  // The delegate receives a device token on the next turn of the main loop.
  void registerForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const { return remoteRegistered_; }
  // For tests: limits what the next registration grants (all types by default).
  void setGrantedNotificationTypes(UserNotificationType types) { granted_ = types; }

  // --- URLs.
  using URLHandler = std::function<bool(const std::string& url)>;
  // `scheme` without ":"; a second handler for a scheme replaces the first.
  void registerURLHandler(const std::string& scheme, URLHandler handler);
  void unregisterURLHandler(const std::string& scheme);
  bool canOpenURL(const std::string& url);
  // False when no handler takes the URL.
  bool openURL(const std::string& url);

  struct URLRequest {
    bool open = false;  // false: a can-open probe
    std::string url;
    bool result = false;
  };
  // Every canOpenURL and openURL call since launch, in order.
  const std::vector<URLRequest>& urlRequests() const { return urlRequests_; }
  void clearURLRequests() { urlRequests_.clear(); }

 private:
  friend class Window;

  Application();
  void reset();
  void post(const char* name);
  void windowCreated(const std::shared_ptr<Window>& window);
  void windowBecameKey(const std::shared_ptr<Window>& window);
  const URLHandler* handlerFor(const std::string& url) const;

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  bool launched_ = false;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
  bool statusBarHidden_ = false;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  long badge_ = 0;
  bool networkActivity_ = false;
  UserNotificationSettings current_;
  UserNotificationType granted_ =
      UserNotificationTypeBadge | UserNotificationTypeSound | UserNotificationTypeAlert;
  bool remoteRegistered_ = false;
  std::map<std::string, URLHandler> handlers_;
  std::vector<URLRequest> urlRequests_;
  bool running_ = false;

  friend int applicationMain(std::shared_ptr<ApplicationDelegate> delegate);
};

// The process's main: launches with `delegate` and runs the main loop until terminate().
// Returns the exit status (0). REQUIRES: called on the main thread.
int applicationMain(std::shared_ptr<ApplicationDelegate> delegate);

}  // namespace ui
