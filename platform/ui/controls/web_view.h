// A stand-in of the platform's web view: it loads pages over platform/net (or from an HTML
// string), keeps a back/forward history, and shows each page's text plainly in a scroll view
// (no styles, no scripts). Only http and https load; a "tel:" request is handed to the
// application's URL-opening registry (the system then offers the call); any other scheme fails
// with kErrorUnsupportedURL. The delegate is asked before every navigation: loads, links, back
// and forward, and each redirect (the web view follows redirects itself, up to ten). A refused
// redirect ends the load with the interrupted-frame error. Any HTTP answer (a 404 page too) is a
// page that finishes loading; transfer errors fail it and the old page stays. Starting a new load
// fails the one in flight with kErrorCancelled.
//
// Scripts are not run: stringByEvaluatingJavaScriptFromString answers "document.title" and
// nothing else.
//
// The delegate is held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_error.h"
#include "platform/net/http_request.h"
#include "platform/ui/views/view.h"

namespace net {
class HttpOperation;
}

namespace ui {

class Label;
class ScrollView;
class WebView;

enum class WebViewNavigationType {
  LinkClicked,
  FormSubmitted,
  BackForward,
  Reload,
  FormResubmitted,
  Other
};

// The error of a load stopped by the delegate refusing a redirect.
inline constexpr char WebKitErrorDomain[] = "WebKitErrorDomain";
inline constexpr int WebKitErrorFrameLoadInterruptedByPolicyChange = 102;

// Every operation is optional.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;

  // Asked before each navigation; false stops it (default: yes).
  virtual std::optional<bool> shouldStartLoadWithRequest(const std::shared_ptr<WebView>& webView,
                                                         const net::HttpRequest& request,
                                                         WebViewNavigationType navigationType) {
    return std::nullopt;
  }
  virtual void webViewDidStartLoad(const std::shared_ptr<WebView>& webView) {}
  virtual void webViewDidFinishLoad(const std::shared_ptr<WebView>& webView) {}
  virtual void didFailLoadWithError(const std::shared_ptr<WebView>& webView,
                                    const net::Error& error) {}
  // The load's estimated progress (0.1 once started, 0.9 when the answer is in, 1 at the end,
  // also on failure).
  virtual void didUpdateEstimatedProgress(const std::shared_ptr<WebView>& webView,
                                          double progress) {}
};

// A link of the shown page.
struct WebLink {
  std::string text;
  // Resolved against the page's URL.
  std::string url;
};

class WebView : public View {
 public:
  WebView();
  explicit WebView(const Rect& frame);
  ~WebView() override;

  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Loading.
  void loadRequest(const net::HttpRequest& request);
  // Shows `html` as a page of `baseURL` ("about:blank" when empty): links resolve against it.
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reload();
  // Cancels the load in flight (no delegate call).
  void stopLoading();
  bool isLoading() const { return loading_; }
  // The request of the page shown, or of the load in flight.
  const net::HttpRequest& request() const { return request_; }
  double estimatedProgress() const { return progress_; }

  // --- History.
  bool canGoBack() const { return index_ > 0; }
  bool canGoForward() const {
    return index_ >= 0 && index_ + 1 < static_cast<long>(history_.size());
  }
  void goBack();
  void goForward();

  // --- The page shown.
  const std::string& pageTitle() const { return title_; }
  // Its readable text.
  const std::string& pageText() const { return text_; }
  const std::vector<WebLink>& links() const { return links_; }
  // What a tap on a link does: a navigation of type LinkClicked to `url` (resolved against the
  // page).
  void followLink(const std::string& url);
  // "document.title" (with or without a semicolon) gives the page's title; every other script
  // gives "".
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

  // --- Presentation.
  std::shared_ptr<ScrollView> scrollView() const { return scroll_; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  void layoutSubviews() override;

 private:
  struct Entry {
    net::HttpRequest request;
    // Set for pages that came from loadHTMLString.
    std::optional<std::string> html;
  };
  // Where a finished load goes in the history: a new entry after the current one, or an
  // existing entry (back, forward, reload).
  using HistorySlot = std::optional<long>;

  std::shared_ptr<WebView> sharedWebView();
  void ensureParts();
  // Asks the delegate, applies the scheme rules, then loads.
  void navigate(const Entry& entry, WebViewNavigationType type, HistorySlot slot);
  bool shouldStart(const net::HttpRequest& request, WebViewNavigationType type);
  // Ends the load in flight; with `report`, the delegate hears kErrorCancelled.
  void cancelLoad(bool report);
  void send(HistorySlot slot, int redirects);
  void answered(net::HttpOperation& operation, unsigned long generation, HistorySlot slot,
                int redirects);
  void redirect(const std::string& location, int status, HistorySlot slot, int redirects);
  void show(const std::string& html, HistorySlot slot, std::optional<std::string> kept);
  void fail(const net::Error& error);
  void setProgress(double progress);

  std::weak_ptr<WebViewDelegate> delegate_;
  std::shared_ptr<ScrollView> scroll_;
  std::shared_ptr<Label> label_;
  bool partsAdded_ = false;
  bool scalesPageToFit_ = false;

  net::HttpRequest request_;
  std::shared_ptr<net::HttpOperation> operation_;
  // Grows with every load, so a late answer of an earlier one is dropped.
  unsigned long generation_ = 0;
  bool loading_ = false;
  double progress_ = 0;

  std::vector<Entry> history_;
  long index_ = -1;
  std::string title_;
  std::string text_;
  std::vector<WebLink> links_;
};

}  // namespace ui
