/*
 * Runs a simple page loader on top of the shared HttpClient. Every entry point builds an Entry and
 * calls navigate, which asks the delegate, applies the scheme rules, cancels the load in flight,
 * then either sends the request or queues the HTML string on the main loop. HTTP answers come back
 * to answered, which redirects, shows the page or fails the load. generation_ ties each callback
 * to the load that started it, and history_ and index_ change only in show, so a failed load
 * leaves the page and the history as they were.
 */
#include "platform/ui/controls/web_view.h"

#include <algorithm>

#include "platform/base/run_loop.h"
#include "platform/net/http_client.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/web_url.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/html_text.h"

namespace ui {
namespace {

// The first request goes out with a count of 0 and each followed redirect adds one, so at most ten
// redirects are followed before the load fails.
constexpr int kMaxRedirects = 10;
constexpr double kPageMargin = 8;
constexpr char kBlankURL[] = "about:blank";

net::Error webError(int code, std::string message) {
  return net::Error{net::kErrorDomain, code, std::move(message), 0};
}

}  // namespace

WebView::WebView() : WebView(Rect()) {}

// The scroll view and label are only built here; ensureParts adds them as subviews later, once
// sharedView() returns a pointer.
WebView::WebView(const Rect& frame)
    : View(frame),
      scroll_(std::make_shared<ScrollView>(Rect(Point{}, frame.size))),
      label_(std::make_shared<Label>()) {
  setBackgroundColor(Color::whiteColor());
  scroll_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  label_->setNumberOfLines(0);
  label_->setFont(Font::systemFontOfSize(16));
  label_->setTextColor(Color::colorWithWhite(0.1, 1));
  label_->setLineBreakMode(LineBreakMode::ByWordWrapping);
}

WebView::~WebView() {
  if (operation_) operation_->cancel();
}

std::shared_ptr<WebView> WebView::sharedWebView() {
  return std::static_pointer_cast<WebView>(sharedView());
}

void WebView::ensureParts() {
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(scroll_);
  scroll_->addSubview(label_);
}

void WebView::layoutSubviews() {
  ensureParts();
  Rect b = bounds();
  scroll_->setFrame(Rect(Point{}, b.size));
  // Example: bounds 320 wide give a label 304 wide at (8, 8) and a content height of the text
  // height plus 16. A width under 16 clamps to 0.
  double width = std::max(0.0, b.width() - 2 * kPageMargin);
  Size text = label_->sizeThatFits(Size{width, 0});
  label_->setFrame(Rect(kPageMargin, kPageMargin, width, text.height));
  scroll_->setContentSize(Size{b.width(), text.height + 2 * kPageMargin});
}

// --- Loading ---

void WebView::loadRequest(const net::HttpRequest& request) {
  navigate(Entry{request, std::nullopt}, WebViewNavigationType::Other, std::nullopt);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  net::HttpRequest request;
  // Entries carrying html skip the scheme checks in navigate, so "about:blank" or any other base
  // loads.
  request.url = baseURL.empty() ? kBlankURL : baseURL;
  navigate(Entry{request, html}, WebViewNavigationType::Other, std::nullopt);
}

void WebView::reload() {
  // With a history entry, the reload replaces that entry in place, and an HTML page is reshown
  // from its kept string. With none, as after a failed first load, request_ is sent again as a new
  // entry.
  if (index_ >= 0) {
    navigate(history_[index_], WebViewNavigationType::Reload, index_);
  } else if (!request_.url.empty()) {
    navigate(Entry{request_, std::nullopt}, WebViewNavigationType::Reload, std::nullopt);
  }
}

void WebView::stopLoading() {
  cancelLoad(false);
}

void WebView::goBack() {
  if (canGoBack()) navigate(history_[index_ - 1], WebViewNavigationType::BackForward, index_ - 1);
}

void WebView::goForward() {
  if (canGoForward()) {
    navigate(history_[index_ + 1], WebViewNavigationType::BackForward, index_ + 1);
  }
}

void WebView::followLink(const std::string& url) {
  net::HttpRequest request;
  request.url = detail::resolveURL(request_.url, url);
  navigate(Entry{request, std::nullopt}, WebViewNavigationType::LinkClicked, std::nullopt);
}

bool WebView::shouldStart(const net::HttpRequest& request, WebViewNavigationType type) {
  std::shared_ptr<WebView> self = sharedWebView();
  auto d = delegate();
  return !d || !self || d->shouldStartLoadWithRequest(self, request, type).value_or(true);
}

void WebView::navigate(const Entry& entry, WebViewNavigationType type, HistorySlot slot) {
  std::shared_ptr<WebView> self = sharedWebView();
  // The delegate and the scheme rules run before cancelLoad, so a refused, tel: or unsupported
  // navigation leaves the page and any load in flight alone.
  if (!shouldStart(entry.request, type)) return;
  std::string scheme = detail::urlScheme(entry.request.url);
  if (!entry.html) {
    if (scheme == "tel") {
      Application::sharedApplication().openURL(entry.request.url);
      return;
    }
    if (scheme != "http" && scheme != "https") {
      // Refused without touching the page or a load in flight.
      if (auto d = delegate(); d && self) {
        d->didFailLoadWithError(
            self, webError(net::kErrorUnsupportedURL, "unsupported URL " + entry.request.url));
      }
      return;
    }
  }
  // The load being replaced is reported as kErrorCancelled before the new one's didStartLoad.
  cancelLoad(true);
  request_ = entry.request;
  loading_ = true;
  if (auto d = delegate(); d && self) d->webViewDidStartLoad(self);
  setProgress(0.1);
  if (!entry.html) {
    send(slot, 0);
    return;
  }
  // A string loads on the next turn of the main loop, as a page would.
  unsigned long generation = ++generation_;
  std::weak_ptr<WebView> weak = self;
  std::string html = *entry.html;
  base::dispatchMain([weak, generation, slot, html] {
    auto view = weak.lock();
    if (!view || generation != view->generation_) return;
    // The HTML is passed again as `kept` so that its history entry can reshow it without the
    // network.
    view->show(html, slot, html);
  });
}

void WebView::cancelLoad(bool report) {
  if (!loading_) return;
  ++generation_;
  if (operation_) operation_->cancel();
  operation_.reset();
  loading_ = false;
  std::shared_ptr<WebView> self = sharedWebView();
  if (auto d = delegate(); d && self && report) {
    d->didFailLoadWithError(self, webError(net::kErrorCancelled, "cancelled"));
  }
}

void WebView::send(HistorySlot slot, int redirects) {
  net::HttpRequest request = request_;
  // Redirects come back here as 3xx answers, so each hop goes through the delegate, the scheme
  // rules and the redirect count in redirect.
  request.followRedirects = false;
  if (!request.header("Accept")) request.setHeader("Accept", "text/html,*/*;q=0.8");
  unsigned long generation = ++generation_;
  std::weak_ptr<WebView> weak = sharedWebView();
  auto done = [weak, generation, slot, redirects](net::HttpOperation& operation) {
    if (auto view = weak.lock()) view->answered(operation, generation, slot, redirects);
  };
  // Both the success and the failure callback go to answered, which tells them apart by the status
  // code.
  operation_ = net::HttpClient::shared().send(
      std::move(request), [done](net::HttpOperation& op, const std::string&) { done(op); },
      [done](net::HttpOperation& op, const net::Error&) { done(op); });
}

void WebView::answered(net::HttpOperation& operation, unsigned long generation, HistorySlot slot,
                       int redirects) {
  if (generation != generation_) return;
  operation_.reset();
  const net::HttpResponse& response = operation.response();
  int status = response.statusCode;
  // A 3xx without a Location header falls through and is shown as a page.
  if (status >= 300 && status < 400) {
    if (std::optional<std::string> location = response.header("Location")) {
      redirect(*location, status, slot, redirects);
      return;
    }
  }
  // Any HTTP status, 404 or 500 included, is a finished page. Status 0 means no answer arrived, so
  // the load fails with the operation's error or with kErrorUnknown.
  if (status > 0) {
    setProgress(0.9);
    show(operation.responseString(), slot, std::nullopt);
    return;
  }
  fail(operation.error().value_or(webError(net::kErrorUnknown, "no answer")));
}

void WebView::redirect(const std::string& location, int status, HistorySlot slot, int redirects) {
  if (redirects >= kMaxRedirects) {
    fail(webError(net::kErrorHTTPTooManyRedirects, "too many redirects"));
    return;
  }
  net::HttpRequest next = request_;
  next.url = detail::resolveURL(request_.url, location);
  // A 303 always becomes a GET without a body; a 301 or 302 does so only for POST. Other statuses
  // and methods keep their method and body. Example: a POST answered with 302 is resent as a GET.
  if (status == 303 || ((status == 301 || status == 302) && next.method == "POST")) {
    next.method = "GET";
    next.body.clear();
  }
  // Each hop is put to the delegate with type Other, and a refusal ends the load with the
  // interrupted-frame error.
  if (!shouldStart(next, WebViewNavigationType::Other)) {
    fail(net::Error{WebKitErrorDomain, WebKitErrorFrameLoadInterruptedByPolicyChange,
                    "Frame load interrupted", 0});
    return;
  }
  std::string scheme = detail::urlScheme(next.url);
  if (scheme == "tel") {
    Application::sharedApplication().openURL(next.url);
    fail(net::Error{WebKitErrorDomain, WebKitErrorFrameLoadInterruptedByPolicyChange,
                    "Frame load interrupted", 0});
    return;
  }
  if (scheme != "http" && scheme != "https") {
    fail(webError(net::kErrorUnsupportedURL, "unsupported URL " + next.url));
    return;
  }
  // request_ follows the redirect, so the final page, its links and its history entry use the last
  // URL.
  request_ = std::move(next);
  send(slot, redirects + 1);
}

void WebView::show(const std::string& html, HistorySlot slot, std::optional<std::string> kept) {
  ensureParts();
  detail::HtmlText page = detail::parseHtml(html);
  title_ = std::move(page.title);
  text_ = std::move(page.text);
  links_.clear();
  for (const detail::HtmlLink& link : page.links) {
    links_.push_back(WebLink{link.text, detail::resolveURL(request_.url, link.href)});
  }
  label_->setText(text_);
  setNeedsLayout();
  scroll_->setContentOffset(Point{});

  Entry entry{request_, std::move(kept)};
  // A valid slot replaces that entry and keeps the entries after it. Otherwise the entries after
  // index_ are dropped and the new one is appended. Example: history A, B, C at index 0 plus a new
  // link D gives A, D at index 1.
  if (slot && *slot >= 0 && *slot < static_cast<long>(history_.size())) {
    index_ = *slot;
    history_[index_] = std::move(entry);
  } else {
    history_.erase(history_.begin() + (index_ + 1), history_.end());
    history_.push_back(std::move(entry));
    index_ = static_cast<long>(history_.size()) - 1;
  }
  loading_ = false;
  setProgress(1);
  std::shared_ptr<WebView> self = sharedWebView();
  if (auto d = delegate(); d && self) d->webViewDidFinishLoad(self);
}

void WebView::fail(const net::Error& error) {
  operation_.reset();
  loading_ = false;
  // Progress reaches 1 on failure too. Title, text, links and history are left untouched, so the
  // old page stays.
  setProgress(1);
  std::shared_ptr<WebView> self = sharedWebView();
  if (auto d = delegate(); d && self) d->didFailLoadWithError(self, error);
}

void WebView::setProgress(double progress) {
  progress_ = progress;
  std::shared_ptr<WebView> self = sharedWebView();
  if (auto d = delegate(); d && self) d->didUpdateEstimatedProgress(self, progress);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const {
  std::string s = script;
  // Spaces, tabs, newlines, carriage returns and semicolons are trimmed at both ends, so "
  // document.title;; " still gives the title.
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; };
  while (!s.empty() && isBlank(s.back())) s.pop_back();
  size_t start = 0;
  while (start < s.size() && isBlank(s[start])) ++start;
  return s.substr(start) == "document.title" ? title_ : "";
}

}  // namespace ui
