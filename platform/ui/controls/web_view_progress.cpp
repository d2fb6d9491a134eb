/*
 * Sits between a web view and its real delegate. Each call is passed on to webViewProxyDelegate,
 * and each progress update is also stored and sent on to the progress delegate once it has been
 * passed on.
 */
#include "platform/ui/controls/web_view_progress.h"

namespace ui {

void WebViewProgress::reset() {
  report(0);
}

void WebViewProgress::report(double progress) {
  value_ = progress;
  // shared_from_this requires the object to be owned by a std::shared_ptr before any report.
  if (auto d = progressDelegate()) d->updateProgress(shared_from_this(), progress);
}

std::optional<bool> WebViewProgress::shouldStartLoadWithRequest(
    const std::shared_ptr<WebView>& webView, const net::HttpRequest& request,
    WebViewNavigationType navigationType) {
  auto d = webViewProxyDelegate();
  // With no proxied delegate the answer is nullopt, which the web view takes as yes.
  return d ? d->shouldStartLoadWithRequest(webView, request, navigationType) : std::nullopt;
}

void WebViewProgress::webViewDidStartLoad(const std::shared_ptr<WebView>& webView) {
  if (auto d = webViewProxyDelegate()) d->webViewDidStartLoad(webView);
}

void WebViewProgress::webViewDidFinishLoad(const std::shared_ptr<WebView>& webView) {
  if (auto d = webViewProxyDelegate()) d->webViewDidFinishLoad(webView);
}

void WebViewProgress::didFailLoadWithError(const std::shared_ptr<WebView>& webView,
                                           const net::Error& error) {
  if (auto d = webViewProxyDelegate()) d->didFailLoadWithError(webView, error);
}

void WebViewProgress::didUpdateEstimatedProgress(const std::shared_ptr<WebView>& webView,
                                                 double progress) {
  if (auto d = webViewProxyDelegate()) d->didUpdateEstimatedProgress(webView, progress);
  report(progress);
}

}  // namespace ui
