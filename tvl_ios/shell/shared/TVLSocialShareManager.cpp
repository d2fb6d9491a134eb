/*
 * Shares one piece of content to several platforms in turn through the process-wide manager.
 * shareWithPresentView fills a Share record and makes it current in share_. sharePlatforms posts
 * to the first platform in the list, and platformDidFinish removes that platform and posts the
 * next round on the main run loop until only one is left; finish then calls the completion once. A
 * newer share replaces share_, and a callback for an older one ends that share with the response
 * it got. A successful final post starts the credit request, whose answer may show a credit popup.
 */
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/percent_escape.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/session/TVLUserPassport.h"

// The state of one share call, held by its callbacks. firstFailure keeps the first failing
// response among the platforms already done.
struct TVLSocialShareManager::Share {
  std::vector<std::string> snsTypes;
  std::weak_ptr<ui::ViewController> presentingController;
  std::string shareTitle;
  std::string shareText;
  std::shared_ptr<ui::Image> shareImage;
  std::string url;
  Completion allCompletionBlock;
  std::optional<kits::ShareResponse> firstFailure;
};

namespace {

// The WeChat and QQ cards' message type: a web-page link.
constexpr int kWebPageMessageType = 4;
// The kit's resource type of a web page.
constexpr int kWebPageResourceType = 1;
// Every interface orientation.
constexpr unsigned kAllOrientations = 30;

// A cancel counts as neither success nor failure, so it never becomes firstFailure.
bool isFailure(int code) {
  return code != kits::kShareResponseCodeSuccess && code != kits::kShareResponseCodeCancel;
}

}  // namespace

std::shared_ptr<TVLSocialShareManager> TVLSocialShareManager::defaultTVLSocialShareManager() {
  return base::sharedProcessWide<TVLSocialShareManager>();
}

// Sets the kit's app key, logging and orientations, hides the four listed platforms when they are
// not installed, and registers app IDs and the Sina redirect, all read from settings.
void TVLSocialShareManager::configData() {
  base::Settings& settings = base::Settings::shared();
  kits::ShareKit& kit = kits::ShareKit::shared();
  std::string appKey = settings.string("share.app_key");
  std::string webURL = settings.string("share.web_url");
  kit.setAppKey(appKey);
  kit.setLogEnabled(true);
  kit.setSupportedInterfaceOrientations(kAllOrientations);
  kit.hidePlatformsNotInstalled({kits::kSharePlatformQQ, kits::kSharePlatformQzone,
                                 kits::kSharePlatformWechatSession,
                                 kits::kSharePlatformWechatTimeline});
  kit.setWechatAppId(settings.string("share.wechat_app_id"),
                     settings.string("share.wechat_app_secret"), webURL);
  kit.setQQAppId(settings.string("share.qq_app_id"), settings.string("share.qq_app_key"), webURL);
  kit.setQQSupportWebView(true);
  std::string sinaRedirect = settings.string("share.sina_redirect_url");
  kit.openSinaSSO(sinaRedirect);
  kit.openNewSinaSSO(appKey, sinaRedirect);
}

void TVLSocialShareManager::shareWithPresentView(
    const std::shared_ptr<ui::ViewController>& presentView, const std::string& shareText,
    const std::string& shareTitle, std::shared_ptr<ui::Image> shareImage,
    const std::string& shareUrl, const std::vector<std::string>& snsTypes, Completion completion) {
  // Always works on the shared manager. An empty platform list returns at once and never calls the
  // completion.
  std::shared_ptr<TVLSocialShareManager> manager = defaultTVLSocialShareManager();
  if (snsTypes.empty()) return;
  auto share = std::make_shared<Share>();
  share->snsTypes = snsTypes;
  share->presentingController = presentView;
  share->shareTitle = shareTitle;
  // Empty text falls back to kTVLDefaultShareText and a null image to the "shareAppIcon" image.
  share->shareText = shareText.empty() ? kTVLDefaultShareText : shareText;
  share->shareImage = shareImage ? std::move(shareImage) : ui::Image::imageNamed("shareAppIcon");
  share->url = shareUrl;
  share->allCompletionBlock = std::move(completion);
  // Replacing share_ makes any share still in progress stale; platformDidFinish then ends it on
  // its next callback.
  manager->share_ = std::move(share);
  manager->sharePlatforms();
}

void TVLSocialShareManager::sharePlatforms() {
  std::shared_ptr<Share> share = share_;
  if (!share || share->snsTypes.empty()) return;
  const std::string& key = share->snsTypes.front();
  kits::ShareKit& kit = kits::ShareKit::shared();
  std::string content;
  std::optional<kits::ShareURLResource> resource;
  // QQ and Qzone get the percent-escaped URL; WeChat and Sina get the raw one.
  std::string escapedURL = base::percentEscape(share->url, base::CharacterSet::urlLegal());
  if (key == kits::kSharePlatformWechatSession || key == kits::kSharePlatformWechatTimeline) {
    kit.setShareData(key, {kWebPageMessageType, share->url, share->shareText});
    // Only a WeChat session gets the title as content; a timeline post gets no content text.
    if (key == kits::kSharePlatformWechatSession) content = share->shareTitle;
  } else if (key == kits::kSharePlatformQQ) {
    kit.setShareData(key, {kWebPageMessageType, escapedURL, share->shareText});
  } else if (key == kits::kSharePlatformQzone) {
    kit.setShareData(key, {0, escapedURL, share->shareText});
  } else if (key == kits::kSharePlatformSina) {
    content = share->shareText;
    // Sina gets a web-page link resource only when there is a URL.
    if (!share->url.empty()) resource = kits::ShareURLResource{kWebPageResourceType, share->url};
  } else {
    // The kit would post nothing and never answer: report the platform as failed instead.
    kits::ShareResponse unknown{kits::kShareResponseCodeFailed, key, "unknown share platform"};
    std::weak_ptr<TVLSocialShareManager> weakSelf = weak_from_this();
    // Posted rather than called directly, so the completion never runs inside the caller's own
    // sharing call.
    base::RunLoop::main().post([weakSelf, share, unknown] {
      if (auto self = weakSelf.lock()) self->platformDidFinish(share, unknown);
    });
    return;
  }
  std::weak_ptr<TVLSocialShareManager> weakSelf = weak_from_this();
  kit.postSNS({key}, content, share->shareImage, std::nullopt, resource,
              share->presentingController.lock(),
              [weakSelf, share](const kits::ShareResponse& response) {
                if (auto self = weakSelf.lock()) self->platformDidFinish(share, response);
              });
}

void TVLSocialShareManager::platformDidFinish(const std::shared_ptr<Share>& share,
                                              const kits::ShareResponse& response) {
  if (share != share_) {
    // A newer share took over: this one ends with what it heard.
    finish(share, response);
    return;
  }
  // The last platform in the list ends the share with its own response.
  if (share->snsTypes.size() < 2) {
    finish(share, response);
    return;
  }
  // Only the first failure is kept.
  if (isFailure(response.responseCode) && !share->firstFailure) share->firstFailure = response;
  share->snsTypes.erase(share->snsTypes.begin());
  std::weak_ptr<TVLSocialShareManager> weakSelf = weak_from_this();
  // The next platform runs on a later turn of the main run loop, and only if no newer share has
  // taken over by then.
  base::RunLoop::main().post([weakSelf, share] {
    auto self = weakSelf.lock();
    if (self && self->share_ == share) self->sharePlatforms();
  });
}

void TVLSocialShareManager::finish(const std::shared_ptr<Share>& share,
                                   const kits::ShareResponse& last) {
  // Taking the completion out and clearing it means finish calls it at most once per share.
  Completion completion = std::move(share->allCompletionBlock);
  share->allCompletionBlock = nullptr;
  if (!completion) return;
  if (last.responseCode == kits::kShareResponseCodeSuccess) askShareReward();
  // With platforms [WeChat, QQ], a failed WeChat post followed by a successful QQ post reports
  // WeChat's failure. The credit request still starts, because the last response succeeded.
  bool earlierFailed = share->firstFailure && !isFailure(last.responseCode);
  completion(earlierFailed ? *share->firstFailure : last);
}

void TVLSocialShareManager::askShareReward() {
  // The credit manager is made on the first reward, with this manager as its delegate and
  // parameter source.
  if (!getCreditAPIManager_) {
    getCreditAPIManager_ = TVLGetCreditAPIManager::create();
    getCreditAPIManager_->setDelegate(weak_from_this());
    getCreditAPIManager_->setParamSource(weak_from_this());
  }
  getCreditAPIManager_->loadData();
}

std::vector<std::string> TVLSocialShareManager::snsTypes() const {
  return share_ ? share_->snsTypes : std::vector<std::string>{};
}
std::string TVLSocialShareManager::shareText() const {
  return share_ ? share_->shareText : "";
}
std::string TVLSocialShareManager::shareTitle() const {
  return share_ ? share_->shareTitle : "";
}
std::shared_ptr<ui::Image> TVLSocialShareManager::shareImage() const {
  return share_ ? share_->shareImage : nullptr;
}
std::string TVLSocialShareManager::url() const {
  return share_ ? share_->url : "";
}

base::Value TVLSocialShareManager::paramsForApi(RTAPIBaseManager& manager) {
  // Any other manager gets an empty object.
  if (&manager != getCreditAPIManager_.get()) return base::Value::object();
  return {{"userID", TVLUserPassport::getUserID()}, {"type", "2"}};
}

void TVLSocialShareManager::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager != getCreditAPIManager_.get()) return;
  const std::string& credit = getCreditAPIManager_->credit();
  // The popup shows only when the credit reads as a number above zero.
  if (base::longLongValue(credit) > 0) TVLOpenCreditPopView::showNumberOfCreditValue(credit, 1);
}

void TVLSocialShareManager::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // A failure only writes the failing method name to the log.
  base::logLine(base::LogLevel::kInfo, base::format("%@失败", manager.methodName()));
}
