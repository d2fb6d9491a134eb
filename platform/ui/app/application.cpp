/*
 * Holds the process-wide application state. That covers the life-cycle state machine with its
 * delegate calls and notifications, the windows and key window, the status bar, notification
 * permission and URL-scheme handlers. launch must come first. applicationMain launches and then
 * runs the main loop, which terminate quits. resignActive and becomeActive each act from one state
 * only, so repeated or out-of-order moves are ignored.
 */
#include "platform/ui/app/application.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/private_home.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {
namespace {

// The scheme of `url` in lower case, or "" when it has none (RFC 3986: a letter, then
// letters, digits, "+", "-", ".", up to the first ":").
std::string schemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return "";
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The controller whose status-bar preferences apply, starting at `c`.
std::shared_ptr<ViewController> statusBarController(std::shared_ptr<ViewController> c,
                                                    bool forHidden) {
  // A presented controller not being dismissed wins, then the child for the requested property;
  // the walk stops after 64 steps.
  for (int guard = 0; c && guard < 64; ++guard) {
    auto presented = c->presentedViewController();
    if (presented && !presented->isBeingDismissed()) {
      c = presented;
      continue;
    }
    auto child = forHidden ? c->childViewControllerForStatusBarHidden()
                           : c->childViewControllerForStatusBarStyle();
    if (!child) break;
    c = child;
  }
  return c;
}

}  // namespace

Application& Application::sharedApplication() {
  // The single instance is handed to base::processWide with reset as its reset action.
  static Application& app = base::processWide(new Application, [](auto& a) { a.reset(); });
  return app;
}

Application::Application() = default;

void Application::reset() {
  // Constructed only to copy the initial value of granted_.
  Application fresh;
  delegate_.reset();
  state_ = ApplicationState::Inactive;
  launched_ = false;
  windows_.clear();
  keyWindow_.reset();
  statusBarHidden_ = false;
  statusBarStyle_ = StatusBarStyle::Default;
  badge_ = 0;
  networkActivity_ = false;
  current_ = {};
  granted_ = fresh.granted_;
  remoteRegistered_ = false;
  handlers_.clear();
  urlRequests_.clear();
  running_ = false;
}

void Application::post(const char* name) {
  base::NotificationCenter::defaultCenter().postNotificationName(name);
}

// --- Life cycle ---

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate) {
  return launch(std::move(delegate), base::Value::object());
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate,
                         const base::Value& launchOptions) {
  // A second launch is refused with a warning and false.
  if (launched_) {
    base::logWarning("application: already launched");
    return false;
  }
  launched_ = true;
  base::makeHomePrivate();
  delegate_ = std::move(delegate);
  state_ = ApplicationState::Inactive;
  bool answer = true;
  // launch returns the delegate's answer, or true when there is no delegate.
  if (auto d = delegate_) answer = d->didFinishLaunchingWithOptions(*this, launchOptions);
  post(ApplicationDidFinishLaunchingNotification);
  // Launch ends active: the delegate hears didFinishLaunching, then didBecomeActive.
  becomeActive();
  return answer;
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  if (auto d = delegate_) d->applicationWillResignActive(*this);
  state_ = ApplicationState::Inactive;
  post(ApplicationWillResignActiveNotification);
}

void Application::becomeActive() {
  if (state_ != ApplicationState::Inactive) return;
  state_ = ApplicationState::Active;
  if (auto d = delegate_) d->applicationDidBecomeActive(*this);
  post(ApplicationDidBecomeActiveNotification);
}

void Application::enterBackground() {
  // From Active this passes through Inactive, so the delegate hears will-resign before
  // did-enter-background.
  resignActive();
  if (state_ == ApplicationState::Background) return;
  state_ = ApplicationState::Background;
  if (auto d = delegate_) d->applicationDidEnterBackground(*this);
  post(ApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  if (auto d = delegate_) d->applicationWillEnterForeground(*this);
  state_ = ApplicationState::Inactive;
  post(ApplicationWillEnterForegroundNotification);
  // Foregrounding passes through Inactive and ends active.
  becomeActive();
}

void Application::terminate() {
  resignActive();
  if (auto d = delegate_) d->applicationWillTerminate(*this);
  post(ApplicationWillTerminateNotification);
  // The main loop is quit only while applicationMain is running it.
  if (running_) base::RunLoop::main().quit();
}

bool Application::openIncomingURL(const std::string& url, const std::string& sourceApplication) {
  return openIncomingURL(url, sourceApplication, base::Value());
}

bool Application::openIncomingURL(const std::string& url, const std::string& sourceApplication,
                                  const base::Value& annotation) {
  // The local copy keeps the delegate alive even if the call replaces delegate_.
  std::shared_ptr<ApplicationDelegate> d = delegate_;
  if (!d) return false;
  base::Value options = base::Value::object();
  if (!sourceApplication.empty())
    options["UIApplicationOpenURLOptionsSourceApplicationKey"] = sourceApplication;
  // The options form of openURL comes first. If it returns nullopt, the older form with source and
  // annotation is tried, and nullopt there gives false.
  if (auto answer = d->openURL(*this, url, options)) return *answer;
  return d->openURL(*this, url, sourceApplication, annotation).value_or(false);
}

int applicationMain(std::shared_ptr<ApplicationDelegate> delegate) {
  Application& app = Application::sharedApplication();
  app.launch(std::move(delegate));
  // Set only while run() executes, which lets terminate quit the loop.
  app.running_ = true;
  base::RunLoop::main().run();
  app.running_ = false;
  return 0;
}

// --- Windows ---

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> list;
  for (const auto& weak : windows_) {
    if (auto w = weak.lock()) list.push_back(w);
  }
  return list;
}

void Application::windowCreated(const std::shared_ptr<Window>& window) {
  // Expired entries are pruned on each creation, so the weak list does not keep growing.
  std::erase_if(windows_, [](const auto& w) { return w.expired(); });
  windows_.push_back(window);
}

void Application::windowBecameKey(const std::shared_ptr<Window>& window) {
  keyWindow_ = window;
}

// --- Status bar ---

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation) {
  statusBarHidden_ = hidden;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) {
  statusBarStyle_ = style;
}

Rect Application::statusBarFrame() const {
  // A hidden bar has an empty frame; otherwise the bar spans the screen width at kStatusBarHeight.
  if (statusBarHidden_) return Rect();
  return Rect(0, 0, Screen::mainScreen().bounds().width(), kStatusBarHeight);
}

void Application::updateStatusBarAppearance() {
  std::shared_ptr<Window> window = keyWindow();
  std::shared_ptr<ViewController> root = window ? window->rootViewController() : nullptr;
  if (!root) return;
  if (auto c = statusBarController(root, true)) statusBarHidden_ = c->prefersStatusBarHidden();
  if (auto c = statusBarController(root, false)) statusBarStyle_ = c->preferredStatusBarStyle();
}

void Application::statusBarTapped() {
  post(ApplicationStatusBarTappedNotification);
}

// --- Notifications ---

void Application::registerUserNotificationSettings(const UserNotificationSettings& settings) {
  // Only types also present in granted_ survive: requesting 0b111 when 0b011 is granted yields
  // 0b011.
  current_ = UserNotificationSettings{settings.types & granted_};
  UserNotificationSettings granted = current_;
  // The delegate hears the result later on the main loop, with the value as it was here.
  base::dispatchMain([this, granted] {
    if (auto d = delegate_) d->didRegisterUserNotificationSettings(*this, granted);
  });
}

void Application::registerForRemoteNotifications() {
  remoteRegistered_ = true;
  base::dispatchMain([this] {
    // A fixed simulated token: nothing sends pushes to this device.
    std::vector<uint8_t> token(32, 0);
    // The bytes run 1, 8, 15 and so on, up to 218 at index 31.
    for (size_t i = 0; i < token.size(); ++i) token[i] = static_cast<uint8_t>(i * 7 + 1);
    if (auto d = delegate_) d->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
  });
}

// --- URLs ---

void Application::registerURLHandler(const std::string& scheme, URLHandler handler) {
  if (scheme.empty() || !handler) return;
  // Schemes are stored lower-cased to match schemeOf; registering the same scheme again replaces
  // the handler.
  handlers_[lower(scheme)] = std::move(handler);
}

void Application::unregisterURLHandler(const std::string& scheme) {
  handlers_.erase(lower(scheme));
}

const Application::URLHandler* Application::handlerFor(const std::string& url) const {
  std::string scheme = schemeOf(url);
  if (scheme.empty()) return nullptr;
  auto it = handlers_.find(scheme);
  // The pointer refers into handlers_ and stays valid only until the map changes.
  return it == handlers_.end() ? nullptr : &it->second;
}

bool Application::canOpenURL(const std::string& url) {
  bool result = handlerFor(url) != nullptr;
  // Queries are logged in urlRequests_ as well; the leading false sets them apart from opens,
  // which log true.
  urlRequests_.push_back({false, url, result});
  return result;
}

bool Application::openURL(const std::string& url) {
  const URLHandler* handler = handlerFor(url);
  // The handler is copied before the call, so a handler that unregisters its own scheme is not
  // destroyed mid-call.
  URLHandler call = handler ? *handler : nullptr;
  size_t index = urlRequests_.size();
  urlRequests_.push_back({true, url, false});
  bool result = call && call(url);
  // The entry is written back by index, checked first because the handler may have shrunk the log,
  // for example through reset.
  if (index < urlRequests_.size()) urlRequests_[index].result = result;
  return result;
}

}  // namespace ui
