/*
 * Tests the shared Application: the launch, background and foreground sequence seen by a logging
 * delegate and the notification centre, notification registration, incoming URLs and outgoing URLs
 * through scheme handlers, windows and the key window, the desktop opener, and pasteboards.
 * Application::sharedApplication() is one instance across tests, so each test sets up the state it
 * reads, such as launching with its own delegate and clearing the log before checking.
 */
#include "platform/ui/app/application.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/desktop_opener.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/app/window.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

class Delegate : public ApplicationDelegate {
 public:
  bool didFinishLaunchingWithOptions(Application&, const base::Value&) override {
    log.push_back("launch");
    return true;
  }
  void applicationWillResignActive(Application&) override { log.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { log.push_back("background"); }
  void applicationWillEnterForeground(Application& app) override {
    log.push_back("foreground");
    app.setApplicationIconBadgeNumber(0);
  }
  void applicationDidBecomeActive(Application&) override { log.push_back("active"); }
  void applicationWillTerminate(Application&) override { log.push_back("terminate"); }
  std::optional<bool> openURL(Application&, const std::string& url, const std::string& source,
                              const base::Value&) override {
    log.push_back("open " + url + " from " + source);
    // rfind starting at 0 can only match at the front, so this is a prefix test.
    return url.rfind("davori://", 0) == 0;
  }
  void didRegisterUserNotificationSettings(Application& app,
                                           const UserNotificationSettings& s) override {
    log.push_back("settings " + std::to_string(s.types));
    // Chains registration, which is why a token entry follows the settings entry in the log.
    app.registerForRemoteNotifications();
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                        const std::vector<uint8_t>& t) override {
    log.push_back("token " + std::to_string(t.size()));
  }
  Log log;
};

TEST(ApplicationTest, LifeCycleReachesTheDelegateAndTheNotificationCentre) {
  Application& app = Application::sharedApplication();
  auto delegate = std::make_shared<Delegate>();
  Log posted;
  auto& centre = base::NotificationCenter::defaultCenter();
  std::vector<std::shared_ptr<base::NotificationObserver>> handles;
  for (const char* name :
       {ApplicationDidEnterBackgroundNotification, ApplicationWillTerminateNotification}) {
    handles.push_back(centre.addObserverForName(
        name, nullptr, [&](const base::Notification& n) { posted.push_back(n.name()); }));
  }
  EXPECT_TRUE(app.launch(delegate));
  // A second launch of an application already launched returns false.
  EXPECT_FALSE(app.launch(delegate));
  EXPECT_EQ(app.applicationState(), ApplicationState::Active);
  app.setApplicationIconBadgeNumber(5);
  app.enterBackground();
  EXPECT_EQ(app.applicationState(), ApplicationState::Background);
  app.enterBackground();  // nothing more
  app.enterForeground();
  // The 5 set earlier is cleared by the delegate's foreground hook.
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
  app.terminate();
  // Terminating while active logs resign before terminate; the repeated enterBackground added
  // nothing.
  EXPECT_EQ(delegate->log, (Log{"launch", "active", "resign", "background", "foreground", "active",
                                "resign", "terminate"}));
  EXPECT_EQ(posted,
            (Log{ApplicationDidEnterBackgroundNotification, ApplicationWillTerminateNotification}));
  for (auto& h : handles) centre.removeObserver(h.get());
}

TEST(ApplicationTest, NotificationRegistrationAndIncomingURLs) {
  Application& app = Application::sharedApplication();
  auto delegate = std::make_shared<Delegate>();
  app.launch(delegate);
  delegate->log.clear();
  EXPECT_EQ(app.currentUserNotificationSettings().types, UserNotificationTypeNone);
  app.registerUserNotificationSettings(UserNotificationSettings::settingsForTypes(7));
  // Registration reaches the delegate through main, so runPending delivers the settings and then
  // the token, whose 32 bytes are logged.
  base::RunLoop::main().runPending();
  EXPECT_EQ(delegate->log, (Log{"settings 7", "token 32"}));
  EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
  app.setGrantedNotificationTypes(UserNotificationTypeNone);  // the user said no to all
  app.registerUserNotificationSettings(UserNotificationSettings::settingsForTypes(7));
  // The types stay None although 7 was asked for, because the granted types limit them.
  EXPECT_EQ(app.currentUserNotificationSettings().types, UserNotificationTypeNone);

  delegate->log.clear();
  EXPECT_TRUE(app.openIncomingURL("davori://pay?ok=1", "com.pay"));
  // With no source the delegate logs an empty one, and its false comes back as the result.
  EXPECT_FALSE(app.openIncomingURL("other://x"));
  EXPECT_EQ(delegate->log, (Log{"open davori://pay?ok=1 from com.pay", "open other://x from "}));
}

TEST(ApplicationTest, OpeningURLsGoesThroughRegisteredHandlersAndIsRecorded) {
  Application& app = Application::sharedApplication();
  Log opened;
  app.registerURLHandler("weixin", [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Registered only to decline: canOpenURL is not consulted below for it, openURL returns the
  // handler's false.
  app.registerURLHandler("TEL", [&](const std::string&) { return false; });
  EXPECT_TRUE(app.canOpenURL("weixin://"));
  EXPECT_TRUE(app.canOpenURL("WeiXin://qr/abc"));  // schemes ignore case
  EXPECT_FALSE(app.canOpenURL("baidumap://map/"));
  EXPECT_FALSE(app.canOpenURL(""));
  EXPECT_FALSE(app.canOpenURL("1weixin://"));  // not a scheme
  EXPECT_TRUE(app.openURL("weixin://qr/token"));
  EXPECT_FALSE(app.openURL("tel:10086"));  // the handler declined
  // No handler is registered for the settings URL's scheme, so opening it fails.
  EXPECT_FALSE(app.openURL(ApplicationOpenSettingsURLString));
  EXPECT_EQ(opened, Log{"weixin://qr/token"});
  const auto& calls = app.urlRequests();
  // Every canOpenURL and openURL call is recorded: five checks then three opens, so index 5 is the
  // weixin open and 6 the declined tel: one.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_FALSE(calls[0].open);
  EXPECT_TRUE(calls[5].open);
  EXPECT_EQ(calls[5].url, "weixin://qr/token");
  EXPECT_TRUE(calls[5].result);
  EXPECT_FALSE(calls[6].result);
  app.unregisterURLHandler("weixin");
  EXPECT_FALSE(app.canOpenURL("weixin://"));
}

TEST(ApplicationTest, WindowsAndTheKeyWindow) {
  Application& app = Application::sharedApplication();
  EXPECT_EQ(app.keyWindow(), nullptr);
  auto first = std::make_shared<Window>();
  // A new window stays hidden until made key and visible.
  EXPECT_TRUE(first->isHidden());
  first->makeKeyAndVisible();
  auto second = std::make_shared<Window>(Rect(0, 0, 100, 100));
  second->makeKeyAndVisible();
  EXPECT_EQ(app.keyWindow(), second);
  EXPECT_FALSE(first->isKeyWindow());
  EXPECT_EQ(app.windows().size(), 2u);
  // Dropping the last reference to the key window removes it from windows() and leaves no key
  // window; the first window does not become key again.
  second.reset();
  EXPECT_EQ(app.keyWindow(), nullptr);
  EXPECT_EQ(app.windows().size(), 1u);
}

TEST(ApplicationTest, DesktopOpenerRunsTheProgramWithoutAShell) {
  namespace fs = std::filesystem;
  fs::path out = fs::path(tvltest::home()) / "args.txt";
  fs::path script = fs::path(tvltest::home()) / "opener.sh";
  {
    std::ofstream s(script);
    // The script writes the argument count and the first argument, so the result shows how the URL
    // was passed.
    s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
  }
  chmod(script.c_str(), 0700);
  // Full of shell metacharacters; the check below expects them to reach the program as one
  // unchanged argument.
  std::string url = "https://example.com/a?b=1;touch${IFS}x&c=$(id)";
  ASSERT_TRUE(openURLOnDesktop(url, script.string()));
  ASSERT_TRUE(
      base::RunLoop::main().runUntil([&] { return fs::exists(out) && fs::file_size(out); }));
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "1|" + url);  // one argument, verbatim

  // Each of these returns false: file and javascript schemes, a URL with a space, and a program
  // path that does not exist.
  EXPECT_FALSE(openURLOnDesktop("file:///etc/passwd", script.string()));
  EXPECT_FALSE(openURLOnDesktop("javascript:alert(1)", script.string()));
  EXPECT_FALSE(openURLOnDesktop("https://a b", script.string()));
  EXPECT_FALSE(
      openURLOnDesktop("https://example.com/", (fs::path(tvltest::home()) / "none").string()));
}

TEST(ApplicationTest, PasteboardsHoldOneItem) {
  auto general = Pasteboard::generalPasteboard();
  // Every call returns the same general pasteboard.
  EXPECT_EQ(general, Pasteboard::generalPasteboard());
  long before = general->changeCount();
  general->setString("邀请码 ABC123");
  EXPECT_EQ(general->string(), "邀请码 ABC123");
  // Each set raises changeCount by one.
  EXPECT_EQ(general->changeCount(), before + 1);
  // A named pasteboard exists only once asked for with create set to true.
  EXPECT_EQ(Pasteboard::pasteboardWithName("com.tvlApps", false), nullptr);
  auto named = Pasteboard::pasteboardWithName("com.tvlApps", true);
  named->setData({1, 2, 3}, "avlAppsContent");
  EXPECT_EQ(named->dataForPasteboardType("avlAppsContent"), (std::vector<uint8_t>{1, 2, 3}));
  // Data stored under a custom type gives no string.
  EXPECT_EQ(named->string(), std::nullopt);
  EXPECT_EQ(Pasteboard::pasteboardWithName("com.tvlApps", false), named);
}

}  // namespace
}  // namespace ui
