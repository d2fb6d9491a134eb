// The share manager and the share sheet: what each platform gets, the outcome a share reports
// (the last platform's, an earlier failure never swallowed, an unknown platform reported), the
// share reward and its pop-up, and the sheet's taps and what it shows on each screen width, with
// pictures.
#include <gtest/gtest.h>

#include <optional>
#include "platform/base/format.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/share/share_kit.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"
#include "tvl_ios/shell/shared/TVLSocialShareToolView.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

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
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return creditPopUp() != nullptr; }));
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
  void TearDown() override {
    if (designed_) {
      base::Settings::shared().unset("screen.width");
      base::Settings::shared().unset("screen.height");
      ui::Application::sharedApplication().keyWindow()->setFrame(*designed_);
    }
    ShareTest::TearDown();
  }
  // A screen of `width` x `height` points until the test ends, the key window made to fit.
  void useScreen(double width, double height) {
    auto window = ui::Application::sharedApplication().keyWindow();
    if (!designed_) designed_ = window->frame();
    base::Settings::shared().set("screen.width", base::format("%g", width));
    base::Settings::shared().set("screen.height", base::format("%g", height));
    window->setFrame(ui::Rect(0, 0, width, height));
  }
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

 private:
  std::optional<ui::Rect> designed_;
};

TEST_F(ShareSheetTest, SlidesUpWithThePlatformsAndCloses) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->platforms().size(), 5u);
  EXPECT_DOUBLE_EQ(sheet->platformItemWidth(), 91.25);
  EXPECT_DOUBLE_EQ(sheet->backgroundAlpha(), 0.3);
  // The grid holds two rows of platforms and the footer, the panel its title above them.
  double grid = 2 * 107.25 + 92;
  EXPECT_EQ(sheet->shareCollectionView()->frame(), ui::Rect(0, 667 - grid, 375, grid));
  EXPECT_EQ(sheet->wrapperView()->frame(), ui::Rect(0, 667 - grid - 54, 375, grid + 54));
  auto cell = sheet->shareCollectionView()->cellForItemAtIndexPath({0, 0});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->frame().size, (ui::Size{91.25, 107.25}));
  writePNG("share_sheet.png");

  // The dimmed part above the panel.
  ui::driving::tap(ui::Application::sharedApplication().keyWindow(), {187, 100});
  tvltest::settle(*clock);
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(outcomes.empty());
}

// On a screen too short for the platforms and the footer (shorter than any phone's) the panel
// stops under the bar's height and the grid scrolls: scrolled up, as a user does, the footer's
// hairline and "取消" are on the screen, and a tap where the button shows closes the sheet
// without sharing.
TEST_F(ShareSheetTest, TheCancelButtonIsOnScreenAndClosesTheSheet) {
  useScreen(375, 400);
  auto sheet = open();
  ASSERT_TRUE(sheet);
  EXPECT_DOUBLE_EQ(sheet->wrapperView()->frame().minY(), 64);
  const auto& grid = sheet->shareCollectionView();
  EXPECT_DOUBLE_EQ(grid->frame().maxY(), 400);
  EXPECT_GT(grid->contentSize().height, grid->bounds().height());
  ui::driving::dragScrollView(grid, {0, -300});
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
  ASSERT_TRUE(ui::driving::tapOnScreen(footer->cancleBtn()));
  settle();
  EXPECT_FALSE(sheet->superview());
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(outcomes.empty());
}

// On each screen width the application knows, once the sheet is up every platform's icon and
// name show whole on the screen, inside the grid, and a tap on either shares to that platform;
// "取消" shows under them.
TEST_F(ShareSheetTest, EveryPlatformAndItsNameShowAndTakeTapsOnEachWidth) {
  auto window = ui::Application::sharedApplication().keyWindow();
  struct Screen {
    double width, height;
  };
  for (Screen screen : {Screen{320, 568}, Screen{375, 667}, Screen{414, 736}}) {
    SCOPED_TRACE(screen.width);
    useScreen(screen.width, screen.height);
    for (long item = 0; item < 5; ++item) {
      for (bool onName : {false, true}) {
        SCOPED_TRACE(item * 10 + onName);
        auto sheet = open();
        ASSERT_TRUE(sheet);
        const auto& grid = sheet->shareCollectionView();
        ui::Rect seen = tvltest::frameIn(*grid, *window).intersection(window->bounds());
        auto cell = std::dynamic_pointer_cast<TVLSocialShareToolCollectionCell>(
            grid->cellForItemAtIndexPath(ui::IndexPath::indexPathForItem(item, 0)));
        ASSERT_TRUE(cell);
        ui::Rect icon = tvltest::frameIn(*cell->platformIconImgV(), *window);
        ui::Rect name = tvltest::frameIn(*cell->platformTitleLabel(), *window);
        EXPECT_TRUE(seen.contains(icon)) << icon.minY() << " " << icon.maxY() << " " << seen.maxY();
        EXPECT_TRUE(seen.contains(name)) << name.minY() << " " << name.maxY() << " " << seen.maxY();
        if (item == 4 && !onName) writePNG(base::format("share_sheet_%g.png", screen.width));
        ui::driving::tap(window, (onName ? name : icon).center());
        tvltest::settle(*clock);
        ASSERT_FALSE(posts().empty());
        EXPECT_EQ(posts().back().platforms,
                  std::vector<std::string>{base::stringValue(
                      base::element(sheet->platforms(), static_cast<size_t>(item)),
                      kTVLSharePlatformKeyField)});
        EXPECT_FALSE(sheet->superview());
        // Cancelled, so that no share reward's pop-up comes over the next sheet.
        returnWith(kits::kShareResponseCodeCancel);
        // The outcome's HUD takes the touches while it shows; a person waits it out.
        auto hud = kits::driving::lastShownHUD();
        ASSERT_TRUE(hud);
        tvltest::settle(*clock, kResultHUDDuration);
        tvltest::settle(*clock);
        EXPECT_FALSE(hud->superview());
      }
    }
    auto sheet = open();
    ASSERT_TRUE(sheet);
    auto footer = std::dynamic_pointer_cast<TVLSocialShareToolCollectionFooterView>(
        sheet->shareCollectionView()->supplementaryViewForElementKind(
            ui::CollectionElementKindSectionFooter, {0, 0}));
    ASSERT_TRUE(footer);
    EXPECT_TRUE(window->bounds().contains(tvltest::frameIn(*footer->cancleBtn(), *window)));
    EXPECT_TRUE(ui::driving::tapOnScreen(footer->cancleBtn()));
    tvltest::settle(*clock);
    EXPECT_FALSE(sheet->superview());
    // The next width's sheet comes alone even when "取消" took no tap.
    if (sheet->superview()) sheet->removeFromSuperview();
  }
}

TEST_F(ShareSheetTest, ATappedPlatformSharesAndACancellationNamesIt) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::driving::tapItem(sheet->shareCollectionView(), {0, 0});
  tvltest::settle(*clock);
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].platforms, std::vector<std::string>{"wxsession"});
  EXPECT_EQ(sheet->justSharePlatform(), "微信好友");
  EXPECT_FALSE(sheet->superview());
  returnWith(5052);
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "微信好友取消分享");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].responseCode, 5052);
}

TEST_F(ShareSheetTest, ASuccessNamesThePlatform) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::driving::tapItem(sheet->shareCollectionView(), ui::IndexPath::indexPathForItem(2, 0));
  tvltest::settle(*clock);
  returnWith(200);
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "QQ分享成功");
}

TEST_F(ShareSheetTest, AFailureNamesThePlatform) {
  auto sheet = open();
  ASSERT_TRUE(sheet);
  ui::driving::tapItem(sheet->shareCollectionView(), ui::IndexPath::indexPathForItem(4, 0));
  tvltest::settle(*clock);
  returnWith(500);
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "新浪微博分享失败");
}

}  // namespace
}  // namespace shelltest
