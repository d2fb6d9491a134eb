/*
 * Shows one web page under the own navigation bar. The caller sets the title, the address and, for
 * activity pages, the record before viewDidLoad builds the bar and then the web view. A progress
 * proxy sits between the web view and this controller: it forwards the web view's callbacks and
 * reports load progress, which drives the 2-point bar and the screen title. Every navigation
 * request is filtered by scheme through TVLIsWebPageURL.
 */
#include "tvl_ios/shell/TVLBaseWebViewController.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kProgressHeight = 2;

}  // namespace

bool TVLIsWebPageURL(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

// dataSource_ always holds a value, empty until one is set, so dataSource() and gotoMap can
// dereference it.
TVLBaseWebViewController::TVLBaseWebViewController()
    : dataSource_(std::make_unique<base::Value>()) {
  setHidesBottomBarWhenPushed(true);
}

TVLBaseWebViewController::~TVLBaseWebViewController() = default;

// Copies the record into the held value rather than replacing the pointer.
void TVLBaseWebViewController::setDataSource(const base::Value& record) {
  *dataSource_ = record;
}

void TVLBaseWebViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  setupNavigationBar();
  setupWebView();
}

void TVLBaseWebViewController::setupNavigationBar() {
  // Compares the string's content with the activity title; only that title gets the right-hand map
  // button and its icon.
  if (titleString_ == kTVLActivityDetailTitle) {
    createNavBarViewTitle(titleString_, "", "", &TVLBaseViewController::backAction,
                          &TVLBaseWebViewController::gotoMap);
    setNavBarViewLeftBtnImageName("", "actMapIcon");
  } else {
    createNavBarViewTitle(titleString_, "", "", &TVLBaseViewController::backAction, nullptr);
  }
}

void TVLBaseWebViewController::setupWebView() {
  double width = ui::Screen::mainScreen().bounds().width();
  auto self = selfAs<TVLBaseWebViewController>();
  // The proxy becomes the web view's delegate; it passes the web view's callbacks on to this
  // controller and reports progress through updateProgress.
  progressProxy_ = std::make_shared<ui::WebViewProgress>();
  progressProxy_->setWebViewProxyDelegate(self);
  progressProxy_->setProgressDelegate(self);
  // With an empty address no web view is made and webView_ stays null, which backAction and
  // updateProgress both check.
  if (!loadUrlString_.empty()) {
    webView_ = std::make_shared<ui::WebView>(
        ui::Rect(0, kTVLNavBarHeight, width, view()->bounds().height() - kTVLNavBarHeight));
    webView_->setDelegate(progressProxy_);
    net::HttpRequest request;
    request.url = loadUrlString_;
    webView_->loadRequest(request);
    view()->addSubview(webView_);
  }
  progressView_ = std::make_shared<ui::ProgressView>(ui::Rect(0, 0, width, kProgressHeight));
  progressView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                     ui::ViewAutoresizingFlexibleTopMargin);
  progressView_->setProgress(0, true);
  // Inside the web view the bar sits at its top, at y 0; with no web view it goes into the main
  // view just under the navigation bar.
  if (webView_) {
    webView_->addSubview(progressView_);
  } else {
    progressView_->setFrame(ui::Rect(0, kTVLNavBarHeight, width, kProgressHeight));
    view()->addSubview(progressView_);
  }
}

void TVLBaseWebViewController::backAction() {
  // Steps back through the page's history while there is any; only after that does it leave the
  // screen.
  if (webView_ && webView_->canGoBack()) {
    webView_->goBack();
  } else if (auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}

void TVLBaseWebViewController::gotoMap() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLMapViewController>(*dataSource_), true);
  }
}

std::optional<bool> TVLBaseWebViewController::shouldStartLoadWithRequest(
    const std::shared_ptr<ui::WebView>&, const net::HttpRequest& request,
    ui::WebViewNavigationType) {
  // Every request, the first load included, must be http or https; any other scheme is refused.
  return TVLIsWebPageURL(request.url);
}

void TVLBaseWebViewController::webViewDidFinishLoad(const std::shared_ptr<ui::WebView>&) {
  hideChatHud();
}

void TVLBaseWebViewController::didFailLoadWithError(const std::shared_ptr<ui::WebView>&,
                                                    const net::Error&) {
  hideChatHud();
}

void TVLBaseWebViewController::updateProgress(const std::shared_ptr<ui::WebViewProgress>&,
                                              double progress) {
  if (progressView_) progressView_->setProgress(progress, true);
  // Each progress step also refreshes the screen title from the page's document.title.
  if (webView_) setTitle(webView_->stringByEvaluatingJavaScriptFromString("document.title"));
}
