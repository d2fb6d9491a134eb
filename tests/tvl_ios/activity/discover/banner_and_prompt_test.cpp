// The location-off prompt's layout and its settings button, and the looping banner: its strip,
// the loop at both copies, the automatic advance and when the advance runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/discover/TVLScrollBannerView.h"
#include "tvl_ios/ui/feedback/TVLOpenLocationView.h"

namespace {

// A manual clock is installed, so the banner's timer moves only when the test settles the clock.
class BannerAndPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    window->makeKeyAndVisible();
    width = ui::Screen::mainScreen().bounds().width();
  }
  void TearDown() override {
    // The Application is shared between tests, so the URL handler and the recorded requests are
    // cleared here along with the window.
    window.reset();
    ui::Application::sharedApplication().unregisterURLHandler("app-settings");
    ui::Application::sharedApplication().clearURLRequests();
    base::testing::restoreRealClock();
  }
  // Keeps only requests that opened a URL; the others are probes.
  std::vector<ui::Application::URLRequest> opened() const {
    std::vector<ui::Application::URLRequest> out;
    for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
      if (request.open) out.push_back(request);
    }
    return out;
  }
  // A full-width banner 200 points tall at y 99, added to the window before its pictures are
  // loaded.
  std::shared_ptr<TVLScrollBannerView> banner(const std::vector<std::string>& urls) {
    auto view = std::make_shared<TVLScrollBannerView>(ui::Rect(0, 99, width, 200));
    window->addSubview(view);
    view->loadData(urls);
    return view;
  }
  // Collects the picture buttons and skips any other subviews of the scroller.
  std::vector<std::shared_ptr<ui::Button>> pictures(const TVLScrollBannerView& view) const {
    std::vector<std::shared_ptr<ui::Button>> out;
    for (const auto& subview : view.bannerScroller()->subviews()) {
      if (auto button = std::dynamic_pointer_cast<ui::Button>(subview)) out.push_back(button);
    }
    return out;
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  double width = 0;
};

class Listener : public TVLScrollBannerViewDelegate {
 public:
  void loopScrollViewDidSelectedIndex(long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

TEST_F(BannerAndPromptTest, ThePromptCentresItsPanelAndOpensTheSettingsOnlyWhenItCan) {
  auto prompt = std::make_shared<TVLOpenLocationView>(ui::Rect(0, 99, width, 519));
  window->addSubview(prompt);
  // The panel, 155 points wide, is centred: a 375-point screen gives x = (375 − 155) / 2 = 110.
  EXPECT_EQ(prompt->msgBgView()->frame(), ui::Rect((width - 155) / 2, 139, 155, 241));
  EXPECT_EQ(prompt->pictureView()->frame(), ui::Rect(32, 0, 91, 75));
  EXPECT_EQ(prompt->messageLabel()->frame(), ui::Rect(0, 102, 155, 50));
  EXPECT_EQ(prompt->messageLabel()->text(), "发现附近的活动和邀约\n需要先开启定位服务哦");
  EXPECT_EQ(prompt->openButton()->frame(), ui::Rect(0, 213, 155, 44));
  EXPECT_EQ(prompt->openButton()->currentTitle(), "开启定位服务");
  ASSERT_TRUE(ui::Renderer::writePNG(*window, tvltest::artifactDir() + "/location_prompt.png"));

  // Nothing can open the settings page: only the probe is made.
  ui::Application::sharedApplication().clearURLRequests();
  // With no handler for app-settings, the tap makes a single request that is not an open.
  ASSERT_TRUE(ui::driving::tapOnScreen(prompt->openButton()));
  ASSERT_EQ(ui::Application::sharedApplication().urlRequests().size(), 1u);
  EXPECT_TRUE(opened().empty());

  // Once a handler answers yes, the tap opens the settings URL exactly once.
  ui::Application::sharedApplication().registerURLHandler("app-settings",
                                                          [](const std::string&) { return true; });
  ASSERT_TRUE(ui::driving::tapOnScreen(prompt->openButton()));
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0].url, ui::ApplicationOpenSettingsURLString);
}

TEST_F(BannerAndPromptTest, OnePictureMakesThreeButtonsAndTheCopiesLoopBack) {
  auto view = banner({"http://127.0.0.1:1/a.png"});
  auto buttons = pictures(*view);
  // One picture still gets a copy on each side: three buttons at 0, width and 2 × width, all
  // tagged 100, with the view resting on the middle one.
  ASSERT_EQ(buttons.size(), 3u);
  std::vector<double> xs;
  for (const auto& button : buttons) {
    EXPECT_EQ(button->tag(), 100);
    xs.push_back(button->frame().origin.x);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{0, width, 2 * width}));
  EXPECT_EQ(view->bannerScroller()->contentSize(), (ui::Size{3 * width, 200}));
  EXPECT_EQ(view->bannerScroller()->contentOffset(), ui::Point(width, 0));

  // Three pictures fill 5 × width. Scrolling onto the copy past the end (4 × width) jumps back to
  // page 0 at width. Scrolling onto the copy before the start (0) jumps to page 2 at 3 × width.
  auto three =
      banner({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"});
  const auto& scroller = three->bannerScroller();
  scroller->setContentOffset(ui::Point(4 * width, 0));
  EXPECT_EQ(scroller->contentOffset(), ui::Point(width, 0));
  EXPECT_EQ(three->pageControl()->currentPage(), 0);
  scroller->setContentOffset(ui::Point(0, 0));
  EXPECT_EQ(scroller->contentOffset(), ui::Point(3 * width, 0));
  EXPECT_EQ(three->pageControl()->currentPage(), 2);
  scroller->setContentOffset(ui::Point(2 * width, 0));
  EXPECT_EQ(three->pageControl()->currentPage(), 1);
}

TEST_F(BannerAndPromptTest, TheAdvanceSnapsToTheNextPageAndRunsOnlyInAWindow) {
  auto view =
      banner({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"});
  const auto& scroller = view->bannerScroller();
  ASSERT_NE(view->timer(), nullptr);
  // Left between two pages, the advance goes on to the next boundary.
  scroller->setContentOffset(ui::Point(width + 40, 0));
  tvltest::settle(*clock, TVLScrollBannerView::kAdvanceInterval);
  EXPECT_EQ(scroller->contentOffset(), ui::Point(2 * width, 0));
  tvltest::settle(*clock, TVLScrollBannerView::kAdvanceInterval);
  EXPECT_EQ(scroller->contentOffset(), ui::Point(3 * width, 0));

  // Out of the window the advance stops, and nothing holds the banner alive.
  view->removeFromSuperview();
  EXPECT_EQ(view->timer(), nullptr);
  tvltest::settle(*clock, 3 * TVLScrollBannerView::kAdvanceInterval);
  EXPECT_EQ(scroller->contentOffset(), ui::Point(3 * width, 0));
  window->addSubview(view);
  EXPECT_NE(view->timer(), nullptr);
  // After removal and the reset the banner is freed, so the timer holds no strong reference to it.
  std::weak_ptr<TVLScrollBannerView> weak = view;
  view->removeFromSuperview();
  view.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(BannerAndPromptTest, ATappedPictureIsToldToTheDelegateWhileItLives) {
  auto view = banner({"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"});
  auto listener = std::make_shared<Listener>();
  view->setDelegate(listener);
  // Offset 2 × width shows the second picture, so a tap in the middle of the banner reports 101.
  view->bannerScroller()->setContentOffset(ui::Point(2 * width, 0));
  window->layoutIfNeeded();
  ui::driving::tap(window, ui::Point(width / 2, 150));
  EXPECT_EQ(listener->indexes, std::vector<long>{101});
  // The banner does not keep its delegate.
  std::weak_ptr<Listener> weak = listener;
  listener.reset();
  EXPECT_TRUE(weak.expired());
  ui::driving::tap(window, ui::Point(width / 2, 150));
}

}  // namespace
