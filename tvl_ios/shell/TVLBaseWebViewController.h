// The screen that shows a web page inside the application (the user agreement, business
// cooperation, activity pages, the credit rules). The caller sets titleString and
// loadUrlString (and, for activity pages, dataSource, the activity record the map button opens)
// before the view loads, then pushes it. The page shows under the own bar with a 2-point loading
// bar; the back button goes back in the page's history before it leaves the screen. The title
// "活动详情" adds the map button.
//
// Only http and https pages load, links and redirects included; every other scheme is refused
// (the page may come from the server). Without a page address only the bar shows.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/progress_view.h"
#include "platform/ui/controls/web_view.h"
#include "platform/ui/controls/web_view_progress.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr const char* kTVLActivityDetailTitle = "活动详情";

class TVLBaseWebViewController : public TVLBaseViewController,
                                 public ui::WebViewDelegate,
                                 public ui::WebViewProgressDelegate {
 public:
  TVLBaseWebViewController();
  ~TVLBaseWebViewController() override;

  const std::string& titleString() const { return titleString_; }
  void setTitleString(std::string title) { titleString_ = std::move(title); }
  const std::string& loadUrlString() const { return loadUrlString_; }
  void setLoadUrlString(std::string url) { loadUrlString_ = std::move(url); }
  const base::Value& dataSource() const { return *dataSource_; }
  void setDataSource(const base::Value& record);

  // Null when there was no page address.
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
  const std::shared_ptr<ui::ProgressView>& progressView() const { return progressView_; }

  void viewDidLoad() override;
  void setupNavigationBar();
  void setupWebView();
  // Goes back in the page's history first.
  void backAction() override;
  void gotoMap();

  std::optional<bool> shouldStartLoadWithRequest(const std::shared_ptr<ui::WebView>& webView,
                                                 const net::HttpRequest& request,
                                                 ui::WebViewNavigationType navigationType) override;
  void webViewDidFinishLoad(const std::shared_ptr<ui::WebView>& webView) override;
  void didFailLoadWithError(const std::shared_ptr<ui::WebView>& webView,
                            const net::Error& error) override;
  void updateProgress(const std::shared_ptr<ui::WebViewProgress>& webViewProgress,
                      double progress) override;

 private:
  std::string titleString_;
  std::string loadUrlString_;
  std::unique_ptr<base::Value> dataSource_;
  std::shared_ptr<ui::WebView> webView_;
  std::shared_ptr<ui::WebViewProgress> progressProxy_;
  std::shared_ptr<ui::ProgressView> progressView_;
};

// True for an http or https address (the scheme in any case).
bool TVLIsWebPageURL(const std::string& url);
