// The web view against the in-process devserver: pages from /web/, programmed redirects,
// history, the title script, refused schemes and the "tel:" hand-off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controls/web_url.h"
#include "platform/ui/controls/web_view.h"
#include "platform/ui/controls/web_view_progress.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "platform/ui/text/html_text.h"
#include "tests/support/test_environment.h"

namespace ui {
namespace {

using devserver::Answer;

// Records each navigation and progress callback in arrival order; the fixture attaches it to the
// WebViewProgress proxy as both delegates, and only the proxy is set on the web view.
class RecordingDelegate : public WebViewDelegate, public WebViewProgressDelegate {
 public:
  std::vector<std::string> log;
  std::vector<double> progress;
  std::vector<net::Error> errors;
  // URLs whose navigation is refused.
  std::vector<std::string> refuse;
  // Counts finished and failed loads alike, so waitForEnd returns on either outcome.
  int ended = 0;

  std::optional<bool> shouldStartLoadWithRequest(const std::shared_ptr<WebView>&,
                                                 const net::HttpRequest& request,
                                                 WebViewNavigationType type) override {
    // Indexed by the navigation type's integer value, so this order must match the enumeration's.
    static const char* names[] = {"link", "form", "backForward", "reload", "resubmit", "other"};
    log.push_back(std::string("should ") + names[static_cast<int>(type)] + " " + request.url);
    // Refuses only an exact string match in refuse; every other URL is allowed, so an answer is
    // always given.
    return std::find(refuse.begin(), refuse.end(), request.url) == refuse.end();
  }
  void webViewDidStartLoad(const std::shared_ptr<WebView>&) override { log.push_back("start"); }
  void webViewDidFinishLoad(const std::shared_ptr<WebView>&) override {
    log.push_back("finish");
    ++ended;
  }
  void didFailLoadWithError(const std::shared_ptr<WebView>&, const net::Error& error) override {
    log.push_back("fail " + std::to_string(error.code));
    errors.push_back(error);
    ++ended;
  }
  void updateProgress(const std::shared_ptr<WebViewProgress>&, double value) override {
    progress.push_back(value);
  }
};

class WebViewTest : public ::testing::Test {
 protected:
  // a.html holds a padded title with an entity, a style and a script whose text must not show, a
  // relative link to docs/b.html and a tel: link.
  void SetUp() override {
    std::filesystem::path root = std::filesystem::path(tvltest::home()) / "web";
    std::filesystem::create_directories(root / "docs");
    write(root / "a.html",
          "<html><head><title> 第一页 &amp; more </title><style>p{color:red}</style></head>"
          "<body><h1>Hello</h1><p>A <b>bold</b>\n   word.</p>"
          "<a href=\"docs/b.html\">Next page</a><script>var x = '<p>no</p>';</script>"
          "<a href='tel:10086'>Call</a></body></html>");
    write(root / "docs" / "b.html",
          "<title>Second</title><p>Page B<br>line two</p>"
          "<a href=\"../a.html#top\">Back up</a>");
    devserver::DevServer::Options options;
    options.webRoot = root.string();
    server = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server->start());
    web = std::make_shared<WebView>(Rect(0, 64, 375, 603));
    proxy->setWebViewProxyDelegate(delegate);
    proxy->setProgressDelegate(delegate);
    web->setDelegate(proxy);
  }

  static void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
  }
  // Paths are relative to webURL(); the redirect test shows that a path here reaches the server
  // endpoint /web plus the path, e.g. /hop is /web/hop.
  net::HttpRequest request(const std::string& path) {
    net::HttpRequest r;
    r.url = server->webURL() + path;
    return r;
  }
  // Pumps until the load in flight ends.
  void waitForEnd() {
    // Waits for one end beyond those already counted, so it must be called while the load is still
    // in flight.
    int target = delegate->ended + 1;
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return delegate->ended >= target; }));
  }

  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<WebView> web;
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<WebViewProgress> proxy = std::make_shared<WebViewProgress>();
};

TEST_F(WebViewTest, LoadsPagesFollowsLinksAndKeepsHistory) {
  std::string a = server->webURL() + "/a.html";
  std::string b = server->webURL() + "/docs/b.html";
  web->loadRequest(request("/a.html"));
  EXPECT_TRUE(web->isLoading());
  waitForEnd();
  // A programmatic load is asked about with type other, then gets a single start and finish.
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"should other " + a, "start", "finish"}));
  EXPECT_EQ(delegate->progress, (std::vector<double>{0.1, 0.9, 1.0}));
  // The title comes back trimmed and with &amp; decoded, with or without a trailing semicolon; any
  // other script yields an empty string.
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "第一页 & more");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title;"), "第一页 & more");
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("alert(1)"), "");
  // Style and script text is dropped, the spaces and newline inside the paragraph collapse to one
  // space, the heading and paragraph end lines, and the two links run together.
  EXPECT_EQ(web->pageText(), "Hello\nA bold word.\nNext pageCall");
  ASSERT_EQ(web->links().size(), 2u);
  EXPECT_EQ(web->links()[0].url, b);
  EXPECT_FALSE(web->canGoBack());
  // The text is drawn plainly from the top left.
  ASSERT_TRUE(Renderer::writePNG(*web, tvltest::artifactDir() + "/ui_web_view_page.png"));
  auto image = Renderer::renderView(*web);
  double s = Screen::mainScreen().scale();
  // Counts pixels whose red is below 0.5 along the row 18 points down, across the first 60 points;
  // points scale to pixels, so at scale 2 that is 120 pixels of row 36.
  int dark = 0;
  for (int x = 0; x < 60 * s; ++x)
    dark += image->bitmap().colorAt(x, static_cast<int>(18 * s)).red() < 0.5;
  EXPECT_GT(dark, 0);

  delegate->log.clear();
  web->followLink(web->links()[0].url);
  waitForEnd();
  EXPECT_EQ(delegate->log, (std::vector<std::string>{"should link " + b, "start", "finish"}));
  EXPECT_EQ(web->pageTitle(), "Second");
  // From /docs/b.html, ../a.html#top resolves back to a.html with the fragment kept.
  EXPECT_EQ(web->links()[0].url, a + "#top");
  ASSERT_TRUE(web->canGoBack());

  delegate->log.clear();
  web->goBack();
  waitForEnd();
  EXPECT_EQ(delegate->log.front(), "should backForward " + a);
  EXPECT_EQ(web->pageTitle(), "第一页 & more");
  EXPECT_FALSE(web->canGoBack());
  EXPECT_TRUE(web->canGoForward());

  // A missing page is still a page; a new load drops the forward history.
  web->loadRequest(request("/missing.html"));
  waitForEnd();
  // A not-found answer still ends with finish rather than fail.
  EXPECT_EQ(delegate->log.back(), "finish");
  EXPECT_TRUE(web->canGoBack());
  EXPECT_FALSE(web->canGoForward());

  // A transfer error fails the load and keeps the page shown.
  std::string title = web->pageTitle();
  net::HttpRequest dead;
  // The test expects nothing to listen on port 1, hence a cannot-connect error.
  dead.url = "http://127.0.0.1:1/x.html";
  web->loadRequest(dead);
  waitForEnd();
  ASSERT_FALSE(delegate->errors.empty());
  EXPECT_EQ(delegate->errors.back().code, net::kErrorCannotConnectToHost);
  EXPECT_EQ(web->pageTitle(), title);
}

TEST_F(WebViewTest, AsksBeforeEachRedirect) {
  std::string b = server->webURL() + "/docs/b.html";
  // hop answers 301 to /web/go, which redirects to the relative docs/b.html; resolved against
  // /web/go that is /web/docs/b.html, the page b.
  server->setAnswer("/web/go", Answer::redirect("docs/b.html"));
  server->setAnswer("/web/hop", Answer::redirect("/web/go", 301));

  web->loadRequest(request("/hop"));
  waitForEnd();
  // Each redirect target is asked about with type other, but start is logged only once, before the
  // first redirect.
  EXPECT_EQ(delegate->log,
            (std::vector<std::string>{"should other " + server->webURL() + "/hop", "start",
                                      "should other " + server->webURL() + "/go",
                                      "should other " + b, "finish"}));
  // request() reports the final URL after redirects, not the one loaded.
  EXPECT_EQ(web->request().url, b);
  EXPECT_EQ(web->pageTitle(), "Second");

  // Refusing a redirect interrupts the load; the page shown stays.
  delegate->log.clear();
  // b is the second redirect's target, so this time the load ends in fail.
  delegate->refuse = {b};
  web->loadRequest(request("/hop"));
  waitForEnd();
  EXPECT_EQ(delegate->log.back(), "fail 102");
  EXPECT_EQ(delegate->errors.back().domain, WebKitErrorDomain);
  EXPECT_EQ(web->pageTitle(), "Second");
  EXPECT_FALSE(web->isLoading());

  // Refusing the first request starts nothing.
  delegate->log.clear();
  delegate->refuse = {server->webURL() + "/a.html"};
  web->loadRequest(request("/a.html"));
  // The refusal is synchronous: the log is complete right after loadRequest, with no start and
  // nothing to wait for.
  EXPECT_EQ(delegate->log,
            (std::vector<std::string>{"should other " + server->webURL() + "/a.html"}));
  EXPECT_FALSE(web->isLoading());
  // A redirect loop ends after ten redirects.
  server->setAnswer("/web/loop", Answer::redirect("loop"));
  web->loadRequest(request("/loop"));
  waitForEnd();
  EXPECT_EQ(delegate->errors.back().code, net::kErrorHTTPTooManyRedirects);
  EXPECT_EQ(server->requestCount("/web/loop"), 11u);
}

TEST_F(WebViewTest, LoadsOnlyHttpAndHandsTelephoneLinksToTheApplication) {
  Application& app = Application::sharedApplication();
  std::vector<std::string> dialled;
  // The handler captures dialled by reference and the Application is shared, so it is unregistered
  // at the end of the test.
  app.registerURLHandler("tel", [&](const std::string& url) {
    dialled.push_back(url);
    return true;
  });

  // The dialling trick: a zero-size web view loading "tel://".
  auto dialler = std::make_shared<WebView>(Rect());
  net::HttpRequest tel;
  tel.url = "tel://10086";
  dialler->loadRequest(tel);
  // The tel URL reaches the handler during loadRequest itself, and no load starts.
  EXPECT_EQ(dialled, std::vector<std::string>{"tel://10086"});
  EXPECT_FALSE(dialler->isLoading());

  // Each of these schemes fails synchronously with an unsupported-URL error; the zero request
  // count after the loop shows none reached the server.
  for (const char* url :
       {"weixin://qr/abc", "javascript:alert(1)", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    net::HttpRequest r;
    r.url = url;
    web->loadRequest(r);
    ASSERT_FALSE(delegate->errors.empty()) << url;
    EXPECT_EQ(delegate->errors.back().code, net::kErrorUnsupportedURL) << url;
    EXPECT_FALSE(web->isLoading());
  }
  EXPECT_EQ(server->requestCount(), 0u);

  // A page's telephone link is asked about, then handed over.
  web->loadHTMLString("<a href=\"tel:10010\">客服</a>", server->webURL() + "/");
  waitForEnd();
  EXPECT_EQ(web->pageText(), "客服");
  delegate->log.clear();
  web->followLink(web->links()[0].url);
  // The link is asked about like any other, then handed to the handler with no start or finish
  // logged.
  EXPECT_EQ(delegate->log, std::vector<std::string>{"should link tel:10010"});
  EXPECT_EQ(dialled.back(), "tel:10010");
  app.unregisterURLHandler("tel");
}

TEST(WebUrlTest, ResolvesReferencesAgainstABase) {
  const std::string base = "http://h.com:8/a/b/c.html?q=1#f";
  struct Case {
    const char* reference;
    const char* want;
  } cases[] = {
      {"d.html", "http://h.com:8/a/b/d.html"},
      {"../d.html", "http://h.com:8/a/d.html"},
      {"../../../d", "http://h.com:8/d"},
      {"./", "http://h.com:8/a/b/"},
      {"/x?y=2", "http://h.com:8/x?y=2"},
      {"//cdn.net/z", "http://cdn.net/z"},
      {"?p=3", "http://h.com:8/a/b/c.html?p=3"},
      {"#top", "http://h.com:8/a/b/c.html?q=1#top"},
      {"", "http://h.com:8/a/b/c.html?q=1"},
      {"HTTPS://Other/", "HTTPS://Other/"},
      {" tel:123 ", "tel:123"},
  };
  // Covers sibling and parent paths, .. beyond the root, scheme-relative, query-only and
  // fragment-only references, an empty reference dropping the fragment, an absolute URL kept as
  // written and surrounding spaces trimmed.
  for (const Case& c : cases)
    EXPECT_EQ(detail::resolveURL(base, c.reference), c.want) << c.reference;
  EXPECT_EQ(detail::resolveURL("about:blank", "x.html"), "x.html");
  EXPECT_EQ(detail::urlScheme("TEL://1"), "tel");
  // The scheme is lowercased, and a colon after a space or a slash does not make one.
  EXPECT_EQ(detail::urlScheme("no scheme here"), "");
  EXPECT_EQ(detail::urlScheme("/path:x"), "");
}

TEST(HtmlTextTest, ReadsTextTitleAndLinksFromLooseMarkup) {
  // Upper-case tags, a comment hiding a link, decimal and hex character references, a bare < in
  // text, unquoted and single-quoted attributes, an anchor with only a name and elements left
  // unclosed.
  detail::HtmlText page = detail::parseHtml(
      "<TITLE>T &lt;1&gt;</TITLE><!-- <a href=x>no</a> --><DIV>a&#20013;&#x6587; 1 < 2"
      "<A HREF=next.html>go &quot;on&quot;</A><a name=anchor>plain</a><p>unclosed <a href='y'>y");
  EXPECT_EQ(page.title, "T <1>");
  EXPECT_EQ(page.text, "a中文 1 < 2go \"on\"plain\nunclosed y");
  ASSERT_EQ(page.links.size(), 2u);
  EXPECT_EQ(page.links[0].href, "next.html");
  EXPECT_EQ(page.links[0].text, "go \"on\"");
  EXPECT_EQ(page.links[1].href, "y");
  // An unknown entity stays as written; a zero code point and one above the Unicode range each
  // become U+FFFD.
  EXPECT_EQ(detail::decodeCharacterReferences("&amp;&bogus;&#0;&#x110000;"),
            "&&bogus;\uFFFD\uFFFD");
}

}  // namespace
}  // namespace ui
