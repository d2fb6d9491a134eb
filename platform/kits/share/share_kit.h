// The social sharing kit: the application configures it once with its keys, then posts a share
// (text, image, link) to one outside platform at a time and hears a response code.
//
// As on the phone, a post opens the platform's application and the outcome comes back when that
// application opens this one again with a return URL, which the application hands to
// handleOpenURL(). The platform applications are simulated: the "share.response_code" setting
// is the code they answer with (a number, e.g. 200 or 5052; empty: they never come back, and a
// test returns with kits::testing::shareReturnURL). Platforms listed in "share.not_installed"
// (comma-separated keys) have no application on the device.
//
// Every post completes exactly once, on the main loop and never inside postSNS: with the
// returned code, with kShareResponseCodeFailed when it cannot be posted, or with
// kShareResponseCodeCancel when a newer post replaces it before its application returned.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {
class Image;
class ViewController;
}  // namespace ui

namespace kits {

namespace testing {
std::string shareReturnURL(int code);
}  // namespace testing

// Platform keys.
inline constexpr const char* kSharePlatformWechatSession = "wxsession";
inline constexpr const char* kSharePlatformWechatTimeline = "wxtimeline";
inline constexpr const char* kSharePlatformQQ = "qq";
inline constexpr const char* kSharePlatformQzone = "qzone";
inline constexpr const char* kSharePlatformSina = "sina";

// Response codes; any code but 200 and 5052 is a failure.
inline constexpr int kShareResponseCodeSuccess = 200;
inline constexpr int kShareResponseCodeCancel = 5052;
inline constexpr int kShareResponseCodeFailed = 5050;

struct ShareResponse {
  int responseCode = 0;
  std::string platform;  // the key posted to
  std::string message;   // why, for a failure the kit found itself
};

// What a platform's card shows. A message type of 0 means "not set".
struct SharePlatformData {
  int messageType = 0;
  std::string url;
  std::string title;
};

// A link attached to a post; resource type 1 is a web page.
struct ShareURLResource {
  int resourceType = 0;
  std::string url;
};

struct ShareLocation {
  double latitude = 0;
  double longitude = 0;
};

// One post, as the kit recorded it.
struct SharePost {
  int id = 0;
  std::vector<std::string> platforms;
  std::string content;
  std::shared_ptr<ui::Image> image;
  std::optional<ShareLocation> location;
  std::optional<ShareURLResource> urlResource;
  SharePlatformData platformData;  // the share data of the platform posted to, at post time
  std::weak_ptr<ui::ViewController> presentingController;
  std::string openedURL;            // what opened the platform's application ("" if none)
  std::optional<int> responseCode;  // once completed
};

class ShareKit {
 public:
  using Completion = std::function<void(const ShareResponse& response)>;

  static ShareKit& shared();

  ShareKit(const ShareKit&) = delete;
  ShareKit& operator=(const ShareKit&) = delete;

  // --- Configuration (kept until a relaunch).
  void setAppKey(const std::string& appKey);
  const std::string& appKey() const { return appKey_; }
  void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
  bool isLogEnabled() const { return logEnabled_; }
  // The orientation mask of the kit's own pages.
  void setSupportedInterfaceOrientations(unsigned mask) { orientations_ = mask; }
  unsigned supportedInterfaceOrientations() const { return orientations_; }
  // These platforms are hidden (and cannot be posted to) when their application is absent.
  void hidePlatformsNotInstalled(const std::vector<std::string>& platforms);
  // WeChat chat and moments; the app id is also the scheme WeChat returns to.
  void setWechatAppId(const std::string& appId, const std::string& appSecret,
                      const std::string& url);
  // QQ and Qzone; they return to "tencent<app id>".
  void setQQAppId(const std::string& appId, const std::string& appKey, const std::string& url);
  // Without the QQ application, share through a web page instead of failing.
  void setQQSupportWebView(bool supported) { qqWebView_ = supported; }
  // Weibo single sign-on; the newer form names the Weibo app key ("wb<app key>" is its return
  // scheme, the kit's app key when none was given).
  void openSinaSSO(const std::string& redirectURL);
  void openNewSinaSSO(const std::string& appKey, const std::string& redirectURL);

  // Whether the device has the platform's application ("share.not_installed").
  static bool isInstalled(const std::string& platform);
  // True for a platform that hidePlatformsNotInstalled named and that is not installed.
  bool isHidden(const std::string& platform) const;

  // --- Per-platform share data, read when a post goes out.
  void setShareData(const std::string& platform, const SharePlatformData& data);
  SharePlatformData shareData(const std::string& platform) const;

  // Posts to the first of `platforms` (the application posts one at a time). `image` may be
  // null; `presentingController` is held weakly; `completion` may be empty.
  void postSNS(const std::vector<std::string>& platforms, const std::string& content,
               std::shared_ptr<ui::Image> image, std::optional<ShareLocation> location,
               std::optional<ShareURLResource> urlResource,
               const std::shared_ptr<ui::ViewController>& presentingController,
               Completion completion);

  // Claims a share return ("<return scheme>://share?..."); answers whether it did. A claimed
  // URL of the post in flight completes it.
  bool handleOpenURL(const std::string& url);
  // The stand-in learns every outcome from the return URL; nothing to do here.
  void applicationDidBecomeActive() {}

  // Every post since the last relaunch, oldest first.
  const std::vector<SharePost>& posts() const { return records_; }

 private:
  struct Pending {
    int postId = 0;
    std::string platform;
    Completion completion;
  };

  ShareKit() = default;
  void reset();
  // The scheme `platform`'s application returns to; "" when it is not configured.
  std::string returnScheme(const std::string& platform) const;
  // Completes the post `postId` on a later turn. REQUIRES: it is in records_.
  void completeLater(int postId, const std::string& platform, Completion completion, int code,
                     std::string message);

  std::string appKey_;
  bool logEnabled_ = false;
  unsigned orientations_ = 0;
  std::set<std::string> hideWhenNotInstalled_;
  std::string wechatAppId_, wechatAppSecret_, wechatURL_;
  std::string qqAppId_, qqAppKey_, qqURL_;
  bool qqWebView_ = false;
  std::string sinaAppKey_, sinaRedirectURL_;
  bool sinaSSO_ = false;
  std::map<std::string, SharePlatformData> shareData_;
  std::optional<Pending> pending_;
  int nextPostId_ = 1;
  std::vector<SharePost> records_;

  friend std::string testing::shareReturnURL(int code);
};

namespace testing {
// The URL the platform application of the post in flight returns with, answering `code`; ""
// when no post is in flight.
std::string shareReturnURL(int code);
}  // namespace testing

}  // namespace kits
