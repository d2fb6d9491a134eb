/*
 * Simulates third-party sharing for the process-wide ShareKit. Setters store app ids, keys and
 * return URLs, and the settings store says which platforms count as not installed and, optionally,
 * what code a platform answers. postSNS records every post and picks its first platform. It then
 * either fails the post or makes it the single pending post, cancelling any earlier one. A
 * platform answers by reopening the app with a URL whose scheme comes from returnScheme, and
 * handleOpenURL matches its post id to the pending post. Every outcome goes through completeLater,
 * which stores the code on the record and calls the completion on a later main-loop turn.
 */
#include "platform/kits/share/share_kit.h"

#include <charconv>

#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/app_url.h"

namespace kits {
namespace {

bool isWechat(const std::string& platform) {
  return platform == kSharePlatformWechatSession || platform == kSharePlatformWechatTimeline;
}

bool isQQ(const std::string& platform) {
  return platform == kSharePlatformQQ || platform == kSharePlatformQzone;
}

// Only a whole-string base-10 integer counts: "12a", "" and " 3" give nullopt, and "-1" gives -1.
std::optional<int> parseCode(const std::string& text) {
  int code = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return code;
}

// Read from settings on each call, split at commas and trimmed of spaces, with empty pieces
// skipped, so "a , b," gives {a, b}. An empty setting means every platform counts as installed.
std::set<std::string> notInstalled() {
  std::set<std::string> keys;
  std::string list = base::Settings::shared().string("share.not_installed");
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string key = list.substr(start, end - start);
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (!key.empty()) keys.insert(key);
    start = end + 1;
  }
  return keys;
}

constexpr const char* kReturnHost = "share";

}  // namespace

ShareKit& ShareKit::shared() {
  // Created once; the lambda handed to base::processWide clears it through reset.
  static ShareKit& instance = base::processWide(new ShareKit, [](auto& kit) { kit.reset(); });
  return instance;
}

void ShareKit::reset() {
  // A relaunch drops a post in flight without completing it: its caller is gone too.
  appKey_.clear();
  logEnabled_ = false;
  orientations_ = 0;
  hideWhenNotInstalled_.clear();
  wechatAppId_.clear();
  wechatAppSecret_.clear();
  wechatURL_.clear();
  qqAppId_.clear();
  qqAppKey_.clear();
  qqURL_.clear();
  qqWebView_ = false;
  sinaAppKey_.clear();
  sinaRedirectURL_.clear();
  sinaSSO_ = false;
  shareData_.clear();
  pending_.reset();
  // Post ids start again at 1.
  nextPostId_ = 1;
  records_.clear();
}

void ShareKit::setAppKey(const std::string& appKey) {
  appKey_ = appKey;
}

void ShareKit::hidePlatformsNotInstalled(const std::vector<std::string>& platforms) {
  // Adds to the set and keeps what earlier calls added.
  hideWhenNotInstalled_.insert(platforms.begin(), platforms.end());
}

void ShareKit::setWechatAppId(const std::string& appId, const std::string& appSecret,
                              const std::string& url) {
  wechatAppId_ = appId;
  wechatAppSecret_ = appSecret;
  wechatURL_ = url;
}

void ShareKit::setQQAppId(const std::string& appId, const std::string& appKey,
                          const std::string& url) {
  qqAppId_ = appId;
  qqAppKey_ = appKey;
  qqURL_ = url;
}

void ShareKit::openSinaSSO(const std::string& redirectURL) {
  sinaSSO_ = true;
  sinaRedirectURL_ = redirectURL;
}

void ShareKit::openNewSinaSSO(const std::string& appKey, const std::string& redirectURL) {
  sinaSSO_ = true;
  sinaAppKey_ = appKey;
  sinaRedirectURL_ = redirectURL;
}

bool ShareKit::isInstalled(const std::string& platform) {
  return notInstalled().count(platform) == 0;
}

bool ShareKit::isHidden(const std::string& platform) const {
  // Hidden only when the platform is listed and also not installed.
  return hideWhenNotInstalled_.count(platform) != 0 && !isInstalled(platform);
}

void ShareKit::setShareData(const std::string& platform, const SharePlatformData& data) {
  shareData_[platform] = data;
}

SharePlatformData ShareKit::shareData(const std::string& platform) const {
  auto it = shareData_.find(platform);
  return it == shareData_.end() ? SharePlatformData{} : it->second;
}

std::string ShareKit::returnScheme(const std::string& platform) const {
  if (isWechat(platform)) return wechatAppId_;
  // Example: QQ app id "100" gives "tencent100". Wechat uses its app id itself, and Sina uses "wb"
  // plus its own key, else the general app key. An empty result means the platform is not
  // configured.
  if (isQQ(platform)) return qqAppId_.empty() ? "" : "tencent" + qqAppId_;
  if (platform == kSharePlatformSina) {
    const std::string& key = sinaAppKey_.empty() ? appKey_ : sinaAppKey_;
    return key.empty() ? "" : "wb" + key;
  }
  return "";
}

void ShareKit::postSNS(const std::vector<std::string>& platforms, const std::string& content,
                       std::shared_ptr<ui::Image> image, std::optional<ShareLocation> location,
                       std::optional<ShareURLResource> urlResource,
                       const std::shared_ptr<ui::ViewController>& presentingController,
                       Completion completion) {
  // Only one post waits for an answer at a time. The older one completes with Cancel, after this
  // call has returned.
  if (pending_) {
    Pending replaced = std::move(*pending_);
    pending_.reset();
    completeLater(replaced.postId, replaced.platform, std::move(replaced.completion),
                  kShareResponseCodeCancel, "replaced by a newer share");
  }

  SharePost post;
  post.id = nextPostId_++;
  post.platforms = platforms;
  post.content = content;
  post.image = std::move(image);
  post.location = location;
  post.urlResource = std::move(urlResource);
  post.presentingController = presentingController;
  // Only the first platform is shared to; the whole list is kept on the record.
  std::string platform = platforms.empty() ? "" : platforms.front();
  post.platformData = shareData(platform);

  std::string failure;
  std::string scheme = returnScheme(platform);
  bool viaWeb = false;
  if (platform.empty()) {
    failure = "no platform";
  } else if (scheme.empty()) {
    failure = "platform " + platform + " is unknown or not configured";
  } else if (!isInstalled(platform)) {
    viaWeb = isQQ(platform) && qqWebView_;
    if (!viaWeb) failure = "the application of " + platform + " is not installed";
  }
  if (failure.empty()) {
    if (viaWeb) {
      post.openedURL = qqURL_;
    } else if (isWechat(platform)) {
      post.openedURL = "weixin://app/" + wechatAppId_ + "/sendreq/?scene=" + platform;
    } else if (isQQ(platform)) {
      post.openedURL = "mqqapi://share/" + platform + "?src_type=app&app_id=" + qqAppId_;
    } else {
      post.openedURL = "sinaweibo://share?redirect_uri=" + sinaRedirectURL_;
    }
  }
  int id = post.id;
  // Every post is recorded, failed ones too, and completeLater later writes its code onto the
  // record.
  records_.push_back(std::move(post));
  if (logEnabled_) base::logLine(base::LogLevel::kDebug, "share: post to " + platform);

  // Failures still complete asynchronously and never become pending.
  if (!failure.empty()) {
    completeLater(id, platform, std::move(completion), kShareResponseCodeFailed, failure);
    return;
  }
  pending_ = Pending{id, platform, std::move(completion)};

  // The simulated platform application answers by opening this one again.
  std::optional<int> answer = parseCode(base::Settings::shared().string("share.response_code"));
  // Without a valid code in settings the post stays pending until handleOpenURL or a newer post
  // settles it.
  if (!answer) return;
  // The return URL carries the post id so that handleOpenURL can tell this post's answer from
  // answers to older posts.
  AppURL url{scheme, kReturnHost, {{"platform", platform}, {"post", std::to_string(id)}}};
  url.query["code"] = std::to_string(*answer);
  internal::returnToApplication(url.text());
}

bool ShareKit::handleOpenURL(const std::string& text) {
  auto url = AppURL::parse(text);
  if (!url || url->host != kReturnHost) return false;
  bool ours = false;
  // Timeline and Qzone share their schemes with Session and QQ, so checking these three covers all
  // five platforms.
  for (const char* platform : {kSharePlatformWechatSession, kSharePlatformQQ, kSharePlatformSina}) {
    if (url->scheme == returnScheme(platform)) ours = true;
  }
  if (!ours) return false;

  // Answers for another post, or when none is pending, are consumed with a warning and complete
  // nothing.
  if (!pending_ || url->value("post") != std::to_string(pending_->postId)) {
    base::logWarning("share: a return for no share in flight");
    return true;
  }
  Pending done = std::move(*pending_);
  pending_.reset();
  std::optional<int> code = parseCode(url->value("code"));
  // An answer without a parseable code counts as Failed.
  completeLater(done.postId, done.platform, std::move(done.completion),
                code.value_or(kShareResponseCodeFailed),
                code ? "" : "the platform answered no code");
  return true;
}

void ShareKit::completeLater(int postId, const std::string& platform, Completion completion,
                             int code, std::string message) {
  // Marks the record with this code; ids only grow until reset, so at most one record matches.
  for (auto& post : records_) {
    if (post.id == postId) post.responseCode = code;
  }
  if (logEnabled_ && code != kShareResponseCodeSuccess) {
    base::logLine(base::LogLevel::kDebug,
                  "share: " + platform + " answered " + std::to_string(code) + " " + message);
  }
  if (!completion) return;
  ShareResponse response{code, platform, std::move(message)};
  // Posted to the main loop even when already on the main thread, so a completion never runs
  // inside postSNS or handleOpenURL.
  base::dispatchMain([completion = std::move(completion), response = std::move(response)] {
    completion(response);
  });
}

namespace testing {

std::string shareReturnURL(int code) {
  ShareKit& kit = ShareKit::shared();
  // Empty when nothing is pending. Otherwise it returns the URL a platform would open to answer
  // the pending post with `code`, ready to pass to handleOpenURL.
  if (!kit.pending_) return "";
  const std::string& platform = kit.pending_->platform;
  AppURL url{kit.returnScheme(platform),
             kReturnHost,
             {{"platform", platform},
              {"post", std::to_string(kit.pending_->postId)},
              {"code", std::to_string(code)}}};
  return url.text();
}

}  // namespace testing

}  // namespace kits
