/*
 * Checks that share and payment outcomes come back to their callers through the application's URL
 * route. The RoutingDelegate installed in SetUp hands each URL first to PaymentClient and then to
 * ShareKit. Simulated platform behaviour is set through base::Settings keys such as
 * "share.response_code" and "payment.result" before each post or charge. The tests expect no
 * completion to run inside postSNS or createPayment. Each check pumps the main run loop until a
 * result lands, then runs the remaining tasks, so a second completion would show up as an extra
 * entry.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/payment/payment_client.h"
#include "platform/kits/share/share_kit.h"
#include "platform/ui/app/application.h"

namespace kits {
namespace {

constexpr const char* kWechatAppId = "wx0123456789abcdef";

// Routes incoming URLs as the application does: the payment client first, then the share kit.
class RoutingDelegate : public ui::ApplicationDelegate {
 public:
  // Returns true as soon as the payment client claims the URL. Otherwise it returns the share
  // kit's answer as it stands, so a URL neither kit claims is declined.
  std::optional<bool> openURL(ui::Application&, const std::string& url, const std::string&,
                              const base::Value&) override {
    if (PaymentClient::shared().handleOpenURL(url)) return true;
    return ShareKit::shared().handleOpenURL(url);
  }
};

class ShareAndPaymentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routing delegate must be launched before any post, because every return in these tests
    // is delivered through Application::openIncomingURL.
    ui::Application::sharedApplication().launch(std::make_shared<RoutingDelegate>());
    ShareKit& kit = ShareKit::shared();
    // Only WeChat and QQ get app ids here; douban gets none, and the first test relies on that for
    // its failing share.
    kit.setWechatAppId(kWechatAppId, "secret", "http://example.com");
    kit.setQQAppId("1104567890", "qqkey", "http://example.com");
    kit.hidePlatformsNotInstalled({"qq", "qzone", "wxsession", "wxtimeline"});
    // The first recorded post is expected to carry this "wxsession" card's title.
    kit.setShareData("wxsession", {4, "http://example.com/i/1", "card title"});
  }

  // Posts to `platform` and pumps until the completion ran; answers the codes it got.
  std::vector<int> shareTo(const std::string& platform) {
    std::vector<int> codes;
    ShareKit::shared().postSNS({platform}, "text", nullptr, std::nullopt, std::nullopt, nullptr,
                               [&](const ShareResponse& r) { codes.push_back(r.responseCode); });
    // The completion must not have run synchronously inside postSNS.
    EXPECT_TRUE(codes.empty());
    base::RunLoop::main().runUntil([&] { return !codes.empty(); });
    // Pending tasks still run after the first code arrives, so a duplicate completion would make
    // the returned vector longer than one.
    base::RunLoop::main().runPending();
    return codes;
  }

  // A minimal charge on the "wx" channel for 600. The last test pairs it with a non-charge value
  // to get one failing payment.
  static base::Value charge() { return {{"id", "ch_1"}, {"channel", "wx"}, {"amount", 600}}; }
};

TEST_F(ShareAndPaymentTest, ShareOutcomesComeBackThroughTheURLRoute) {
  // Each case maps the simulated response setting to the code the completion should report: "200"
  // gives success, "5052" gives cancel, and an unlisted "7" passes through unchanged.
  struct Case {
    std::string setting, platform;
    int code;
  } cases[] = {
      {"200", "wxsession", kShareResponseCodeSuccess},
      {"5052", "wxtimeline", kShareResponseCodeCancel},
      {"7", "sina", 7},
  };
  // Sina is configured here, before the loop, because the third case posts to it and SetUp sets no
  // Sina id.
  ShareKit::shared().openNewSinaSSO("3921700954", "http://example.com/callback");
  for (const auto& c : cases) {
    base::Settings::shared().set("share.response_code", c.setting);
    EXPECT_EQ(shareTo(c.platform), std::vector<int>{c.code}) << c.platform;
  }
  const auto& posts = ShareKit::shared().posts();
  // One post is logged per case, in order, so posts[0] is the WeChat session share.
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].platformData.title, "card title");
  EXPECT_EQ(posts[0].responseCode, kShareResponseCodeSuccess);
  EXPECT_NE(posts[0].openedURL.find(kWechatAppId), std::string::npos);

  // QQ is hidden when absent; the web fallback shares all the same.
  base::Settings::shared().set("share.not_installed", "qq");
  base::Settings::shared().set("share.response_code", "200");
  EXPECT_TRUE(ShareKit::shared().isHidden("qq"));
  // QQ is hidden and has no web fallback yet, so this share fails even though the response setting
  // reports success.
  EXPECT_EQ(shareTo("qq"), std::vector<int>{kShareResponseCodeFailed});
  ShareKit::shared().setQQSupportWebView(true);
  EXPECT_EQ(shareTo("qq"), std::vector<int>{kShareResponseCodeSuccess});
  // douban has no app id from SetUp, so it fails whatever the response setting says.
  EXPECT_EQ(shareTo("douban"), std::vector<int>{kShareResponseCodeFailed});
}

TEST_F(ShareAndPaymentTest, AReturnTheUserBringsLaterIsClaimedOnce) {
  base::Settings::shared().set("share.response_code", "");  // the platform never returns
  std::vector<int> first, second;
  auto& kit = ShareKit::shared();
  kit.postSNS({"wxsession"}, "a", nullptr, std::nullopt, std::nullopt, nullptr,
              [&](const ShareResponse& r) { first.push_back(r.responseCode); });
  // This URL is built between the two posts, so it is the return for the first post, which the
  // second post then replaces.
  std::string staleReturn = testing::shareReturnURL(200);
  kit.postSNS({"wxsession"}, "b", nullptr, std::nullopt, std::nullopt, nullptr,
              [&](const ShareResponse& r) { second.push_back(r.responseCode); });
  std::string url = testing::shareReturnURL(kShareResponseCodeSuccess);

  auto& app = ui::Application::sharedApplication();
  EXPECT_TRUE(app.openIncomingURL(url));
  EXPECT_TRUE(app.openIncomingURL(url));          // claimed again, completes nothing
  EXPECT_TRUE(app.openIncomingURL(staleReturn));  // the replaced post's return
  // A hand-written URL in the shared scheme that matches no outstanding post is refused by both
  // kits.
  EXPECT_FALSE(app.openIncomingURL("davori://share?post=1&code=200"));
  base::RunLoop::main().runPending();
  // The first post ends as cancelled even though no return reports cancel for it; being replaced
  // by the second post is what ends it.
  EXPECT_EQ(first, std::vector<int>{kShareResponseCodeCancel});
  EXPECT_EQ(second, std::vector<int>{kShareResponseCodeSuccess});
}

TEST_F(ShareAndPaymentTest, PaymentResultsComeBackThroughTheURLRoute) {
  // Each case maps the simulated payment outcome to the result string and error code the
  // completion should receive; success carries no error.
  struct Case {
    std::string setting, result;
    std::optional<PaymentErrorCode> error;
  } cases[] = {
      {"success", "success", std::nullopt},
      {"cancel", "cancel", PaymentErrorCode::kCancelled},
      {"fail", "fail", PaymentErrorCode::kFailed},
  };
  for (const auto& c : cases) {
    base::Settings::shared().set("payment.result", c.setting);
    std::vector<std::pair<std::string, std::optional<int>>> results;
    PaymentClient::shared().createPayment(
        charge(), nullptr, kWechatAppId,
        [&](const std::string& result, const std::optional<Error>& error) {
          // Only the error's code is kept, so the case table can compare it with the enum cast to
          // int.
          results.emplace_back(result, error ? std::optional(error->code) : std::nullopt);
        });
    // runUntil's result is checked, so a payment that never completes fails the test instead of
    // stalling it silently.
    EXPECT_TRUE(base::RunLoop::main().runUntil([&] { return !results.empty(); }));
    base::RunLoop::main().runPending();
    ASSERT_EQ(results.size(), 1u) << c.setting;
    EXPECT_EQ(results[0].first, c.result);
    EXPECT_EQ(results[0].second,
              c.error ? std::optional(static_cast<int>(*c.error)) : std::nullopt);
  }
}

TEST_F(ShareAndPaymentTest, EachKitClaimsOnlyItsOwnReturnsInTheSharedScheme) {
  // Both simulated platforms stay silent, so only the URLs opened below can complete anything.
  base::Settings::shared().set("payment.result", "");
  base::Settings::shared().set("share.response_code", "");
  std::vector<std::string> results;
  auto record = [&](const std::string& result, const std::optional<Error>&) {
    results.push_back(result);
  };
  // A value that is not a charge object makes this payment fail without any return, which gives
  // the "fail" entry ahead of "success".
  PaymentClient::shared().createPayment(base::Value("not a charge"), nullptr, kWechatAppId, record);
  PaymentClient::shared().createPayment(charge(), nullptr, kWechatAppId, record);
  std::string payReturn = testing::paymentReturnURL("success");
  // This post has no completion; it is needed only so a share return URL can be built after it.
  ShareKit::shared().postSNS({"wxsession"}, "a", nullptr, std::nullopt, std::nullopt, nullptr,
                             nullptr);
  std::string shareReturn = testing::shareReturnURL(200);

  // Each kit refuses the other's return URL, so the order of the route is not what keeps the two
  // apart.
  EXPECT_FALSE(ShareKit::shared().handleOpenURL(payReturn));
  EXPECT_FALSE(PaymentClient::shared().handleOpenURL(shareReturn));
  // Sent through the application's route, the payment return completes the real charge with
  // "success".
  EXPECT_TRUE(ui::Application::sharedApplication().openIncomingURL(payReturn));
  base::RunLoop::main().runPending();
  EXPECT_EQ(results, (std::vector<std::string>{"fail", "success"}));
}

}  // namespace
}  // namespace kits
