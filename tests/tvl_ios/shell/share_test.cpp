// The share manager and the share sheet: what each platform gets, the outcome a share reports
// (the last platform's, an earlier failure never swallowed, an unknown platform reported), the
// share reward and its pop-up, and the sheet's taps; a picture of the sheet.
#include <gtest/gtest.h>

#include "platform/driving/kits/hud_testing.h"
#include "platform/driving/ui/list_testing.h"
#include "platform/driving/ui/ui_testing.h"
#include "platform/kits/share/share_kit.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"

namespace shelltest {
namespace {

const char* kCreditMethod = "interface=Credit&api=getCredit";

class ShareTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    signIn(3);
    launch();
    finishLaunchRequests();
    // The platforms' applications come back only when the test says so.
    base::Settings::shared().set("share.response_code", "");
    presenting = TVLRootViewController::sharedRootViewController()
                     ->tabbarViewController()
                     ->viewControllers()[kTVLInvitationTabIndex];
  }
  void share(std::vector<std::string> platforms, bool withCompletion = true,
             const std::string& text = "来玩", const std::string& url = "http://a.cn/x",
             std::shared_ptr<ui::Image> image = nullptr) {
    TVLSocialShareManager::Completion completion;
    if (withCompletion) {
      completion = [this](const kits::ShareResponse& response) { outcomes.push_back(response); };
    }
    TVLSocialShareManager::shareWithPresentView(presenting, text, "标题", std::move(image), url,
                                                platforms, completion);
    tvltest::settle(*clock);
  }
  // The platform's application returns with `code`.
  void returnWith(int code) {
    std::string url = kits::testing::shareReturnURL(code);
    ASSERT_FALSE(url.empty());
    ui::Application::sharedApplication().openIncomingURL(url);
    tvltest::settle(*clock);
  }
  static const std::vector<kits::SharePost>& posts() { return kits::ShareKit::shared().posts(); }
  static std::shared_ptr<TVLOpenCreditPopView> creditPopUp() {
    for (const auto& view : ui::Application::sharedApplication().keyWindow()->subviews()) {
      if (auto pop = std::dynamic_pointer_cast<TVLOpenCreditPopView>(view)) return pop;
    }
    return nullptr;
  }

  std::shared_ptr<ui::ViewController> presenting;
  std::vector<kits::ShareResponse> outcomes;
};

TEST_F(ShareTest, EachPlatformGetsItsCardAndDefaultsFillTheBlanks) {
  share({"wxsession", "wxtimeline", "qq", "qzone", "sina"}, true, "", "http://a.cn/活动 1");
  for (int i = 0; i < 5; ++i) returnWith(200);
  ASSERT_EQ(posts().size(), 5u);
  std::string escaped = "http://a.cn/%E6%B4%BB%E5%8A%A8%201";
  EXPECT_EQ(posts()[0].content, "标题");
  EXPECT_EQ(posts()[0].platformData.messageType, 4);
  EXPECT_EQ(posts()[0].platformData.url, "http://a.cn/活动 1");
  EXPECT_EQ(posts()[0].platformData.title, kTVLDefaultShareText);
  EXPECT_EQ(posts()[1].content, "");
  EXPECT_EQ(posts()[1].platformData.url, "http://a.cn/活动 1");
  EXPECT_EQ(posts()[2].platformData.url, escaped);
  EXPECT_EQ(posts()[2].platformData.messageType, 4);
  EXPECT_EQ(posts()[3].platformData.url, escaped);
  EXPECT_EQ(posts()[3].platformData.messageType, 0);
  EXPECT_EQ(posts()[4].content, kTVLDefaultShareText);
  ASSERT_TRUE(posts()[4].urlResource);
  EXPECT_EQ(posts()[4].urlResource->resourceType, 1);
  for (const auto& post : posts()) {
    EXPECT_TRUE(post.image);
    EXPECT_EQ(post.presentingController.lock(), presenting);
  }
  EXPECT_EQ(TVLSocialShareManager::defaultTVLSocialShareManager()->shareImage()->size(),
            ui::Image::imageNamed("shareAppIcon")->size());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 200);

  share({"sina"}, true, "文字", "");
  returnWith(200);
  EXPECT_FALSE(posts().back().urlResource);
}

TEST_F(ShareTest, NoPlatformPostsNothingAndNeverCompletes) {
  share({});
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(ShareTest, TheLastPlatformDecidesAndTheRewardFollowsOnlyItsSuccess) {
  server->setAnswer(kCreditMethod,
                    devserver::Answer::json({{"code", 200}, {"data", {{"credit", "5"}}}}));
  share({"wxsession", "qq"});
  returnWith(5052);  // cancelled: the next platform is still posted
  ASSERT_EQ(posts().size(), 2u);
  EXPECT_TRUE(outcomes.empty());
  returnWith(200);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 200);
  EXPECT_EQ(outcomes[0].platform, "qq");
  // The pop-up comes with the reward's answer, after the server has seen the request. The
  // answer may have come during the last settle, so the clock is not moved on here: the pop-up
  // hides on its own timer.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return creditPopUp() != nullptr; }, 5));
  ASSERT_EQ(server->requestCount(kCreditMethod), 1u);
  auto reward = server->requests(kCreditMethod)[0];
  EXPECT_EQ(reward.form["userID"], "12");
  EXPECT_EQ(reward.form["type"], "2");
  auto pop = creditPopUp();
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->subTitleLable()->text(), "Tamblet + 5");
  EXPECT_EQ(pop->mainTitleLable()->text(), "恭喜你获得分享奖励");
  tvltest::settle(*clock, 2);
  EXPECT_FALSE(creditPopUp());

  outcomes.clear();
  share({"qq", "wxsession"});
  returnWith(200);
  returnWith(5052);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 5052);
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kCreditMethod), 1u);
}

TEST_F(ShareTest, AnEarlierFailureIsReportedAndAnUnknownPlatformIsNoSilentEnd) {
  share({"wxsession", "qq"});
  returnWith(500);
  returnWith(200);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 500);
  EXPECT_EQ(outcomes[0].platform, "wxsession");
  // The last platform succeeded, so the reward is still asked for.
  answered([&] { return server->requestCount(kCreditMethod) == 1; });

  outcomes.clear();
  share({"myspace"});
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, kits::kShareResponseCodeFailed);
  EXPECT_EQ(outcomes[0].platform, "myspace");
}

TEST_F(ShareTest, NoCompletionNoRewardAndNoCreditNoPopUp) {
  share({"qq"}, false);
  returnWith(200);
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kCreditMethod), 0u);

  server->setAnswer(kCreditMethod,
                    devserver::Answer::json({{"code", 200}, {"data", {{"credit", "0"}}}}));
  share({"qq"});
  returnWith(200);
  answered([&] { return server->requestCount(kCreditMethod) == 1; });
  EXPECT_FALSE(creditPopUp());
}

TEST_F(ShareTest, ANewerShareTakesOverAndTheOlderOneReportsItsCancellation) {
  std::vector<kits::ShareResponse> older;
  TVLSocialShareManager::shareWithPresentView(
      presenting, "a", "t", nullptr, "http://a", {"wxsession", "qq"},
      [&](const kits::ShareResponse& response) { older.push_back(response); });
  tvltest::settle(*clock);
  share({"sina"});
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].responseCode, kits::kShareResponseCodeCancel);
  returnWith(200);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].platform, "sina");
  EXPECT_EQ(posts().size(), 2u);
}

// The kit's page questions get fixed answers (nothing registers the manager for them).
TEST_F(ShareTest, TheKitsPageQuestionsGetFixedAnswers) {
  auto manager = TVLSocialShareManager::defaultTVLSocialShareManager();
  EXPECT_TRUE(manager->closeOauthWebViewController(presenting, kits::ShareKit::shared()));
  EXPECT_FALSE(manager->isDirectShareInIconActionSheet());
}

class ShareSheetTest : public ShareTest {
 protected:
  std::shared_ptr<TVLSocialShareToolView> open() {
    TVLSocialShareToolView::showSocialShareToolViewWithPresentView(
        presenting, "来玩", "标题", nullptr, "http://a.cn/x",
        [this](const kits::ShareResponse& response) { outcomes.push_back(response); });
    tvltest::settle(*clock);
    for (const auto& view : ui::Application::sharedApplication().keyWindow()->subviews()) {
      if (auto sheet = std::dynamic_pointer_cast<TVLSocialShareToolView>(view)) return sheet;
    }
    return nullptr;
  }
};

TEST_F(ShareSheetTest, SlidesUpWithThePlatformsAndCloses) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->platforms().size(), 5u);
  EXPECT_DOUBLE_EQ(sheet->platformItemWidth(), 91.25);
  EXPECT_DOUBLE_EQ(sheet->backgroundAlpha(), 0.3);
  EXPECT_EQ(sheet->wrapperView()->frame(), ui::Rect(0, 667 - 255, 375, 255));
  EXPECT_DOUBLE_EQ(sheet->shareCollectionView()->frame().minY(), 667 - 201);
  auto cell = sheet->shareCollectionView()->cellForItemAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->frame().size, (ui::Size{91.25, 107.25}));
  writePNG("share_sheet.png");

  ui::testing::tapView(sheet->backgroundView());
  tvltest::settle(*clock);
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(outcomes.empty());
}

// Below the platforms (the grid scrolled up, as a user does) the footer's hairline and "取消"
// are on the screen, and a tap where the button shows closes the sheet without sharing.
TEST_F(ShareSheetTest, TheCancelButtonIsOnScreenAndClosesTheSheet) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::testing::dragScrollView(sheet->shareCollectionView(), {0, -300});
  settle();
  writePNG("share_sheet_cancel.png");
  auto footer = std::dynamic_pointer_cast<TVLSocialShareToolCollectionFooterView>(
      sheet->shareCollectionView()->supplementaryViewForElementKind(
          ui::CollectionElementKindSectionFooter, {0, 0}));
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->line()->superview(), footer);
  EXPECT_EQ(footer->cancleBtn()->superview(), footer);
  EXPECT_EQ(footer->cancleBtn()->currentTitle(), "取消");
  EXPECT_EQ(footer->cancleBtn()->window(), ui::Application::sharedApplication().keyWindow());
  ASSERT_TRUE(ui::testing::tapOnScreen(footer->cancleBtn()));
  settle();
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(ShareSheetTest, ATappedPlatformSharesAndACancellationNamesIt) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::testing::tapItem(sheet->shareCollectionView(), {0, 0});
  tvltest::settle(*clock);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].platforms, std::vector<std::string>{"wxsession"});
  EXPECT_EQ(sheet->justSharePlatform(), "微信好友");
  EXPECT_FALSE(sheet->superview());
  returnWith(5052);
  ASSERT_TRUE(kits::testing::lastShownHUD());
  EXPECT_EQ(kits::testing::lastShownHUD()->labelText(), "微信好友取消分享");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 5052);
}

TEST_F(ShareSheetTest, ASuccessNamesThePlatform) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::testing::tapItem(sheet->shareCollectionView(), ui::IndexPath::indexPathForItem(2, 0));
  tvltest::settle(*clock);
  returnWith(200);
  ASSERT_TRUE(kits::testing::lastShownHUD());
  EXPECT_EQ(kits::testing::lastShownHUD()->labelText(), "QQ分享成功");
}

TEST_F(ShareSheetTest, AFailureNamesThePlatform) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::testing::tapItem(sheet->shareCollectionView(), ui::IndexPath::indexPathForItem(4, 0));
  tvltest::settle(*clock);
  returnWith(500);
  ASSERT_TRUE(kits::testing::lastShownHUD());
  EXPECT_EQ(kits::testing::lastShownHUD()->labelText(), "新浪微博分享失败");
}

}  // namespace
}  // namespace shelltest
