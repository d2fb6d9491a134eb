// A go-between for a web view and the screen that shows it: set as the web view's delegate, it
// passes every web view call on to its own delegate (webViewProxyDelegate) and reports the
// loading progress (0 to 1) to its progress delegate, which usually moves a ProgressView.
// Created with std::make_shared; both delegates are held weakly. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/web_view.h"

namespace ui {

class WebViewProgress;

class WebViewProgressDelegate {
 public:
  virtual ~WebViewProgressDelegate() = default;
  virtual void updateProgress(const std::shared_ptr<WebViewProgress>& webViewProgress,
                              double progress) = 0;
};

class WebViewProgress : public WebViewDelegate,
                        public std::enable_shared_from_this<WebViewProgress> {
 public:
  std::shared_ptr<WebViewDelegate> webViewProxyDelegate() const { return proxied_.lock(); }
  void setWebViewProxyDelegate(std::weak_ptr<WebViewDelegate> delegate) {
    proxied_ = std::move(delegate);
  }
  std::shared_ptr<WebViewProgressDelegate> progressDelegate() const { return progress_.lock(); }
  void setProgressDelegate(std::weak_ptr<WebViewProgressDelegate> delegate) {
    progress_ = std::move(delegate);
  }
  // The last progress reported.
  double progress() const { return value_; }
  void reset();

  std::optional<bool> shouldStartLoadWithRequest(const std::shared_ptr<WebView>& webView,
                                                 const net::HttpRequest& request,
                                                 WebViewNavigationType navigationType) override;
  void webViewDidStartLoad(const std::shared_ptr<WebView>& webView) override;
  void webViewDidFinishLoad(const std::shared_ptr<WebView>& webView) override;
  void didFailLoadWithError(const std::shared_ptr<WebView>& webView,
                            const net::Error& error) override;
  void didUpdateEstimatedProgress(const std::shared_ptr<WebView>& webView,
                                  double progress) override;

 private:
  void report(double progress);

  std::weak_ptr<WebViewDelegate> proxied_;
  std::weak_ptr<WebViewProgressDelegate> progress_;
  double value_ = 0;
};

}  // namespace ui
