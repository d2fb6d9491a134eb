// The first-run guide: its pages' entrance animations as the pager moves, the fading skyline and
// the enter button that dissolves it; a picture of each page.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/TVLUseGuideVC.h"

namespace {

class GuidePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    guide = TVLRootViewController::sharedRootViewController()->useGuidevc();
    window = std::make_shared<ui::Window>();
    window->setRootViewController(guide);
    window->makeKeyAndVisible();
    tvltest::settle(*clock, 3);
  }
  void scrollTo(double page) {
    guide->mainScrollView()->setContentOffset({page * 375, 0});
    tvltest::settle(*clock, 2);
  }
  void writePNG(const std::string& name) { ASSERT_TRUE(tvltest::writePicture(*window, name)); }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<TVLUseGuideVC> guide;
  std::shared_ptr<ui::Window> window;
};

TEST_F(GuidePagesTest, PagesPlayAsTheyComeAndTheEnterButtonDissolvesTheGuide) {
  EXPECT_EQ(guide->mainScrollView()->contentSize(), (ui::Size{3 * 375, 667}));
  EXPECT_EQ(guide->pageControl()->frame(), ui::Rect(137.5, 667 - 103, 100, 20));
  // Page one's pictures hang at rest, each line down to its picture's top.
  for (size_t i = 0; i < 5; ++i) {
    const auto& picture = guide->pageOneView()->pictures()[i];
    EXPECT_GT(picture->frame().minY(), 0);
    EXPECT_DOUBLE_EQ(guide->pageOneView()->lines()[i]->frame().height(), picture->frame().minY());
  }
  writePNG("guide_page_1.png");

  // A swipe between a quarter and half of the page nudges the first picture left.
  double before = guide->pageOneView()->pictures()[0]->center().x;
  guide->mainScrollView()->setContentOffset({100, 0});
  guide->mainScrollView()->setContentOffset({120, 0});
  EXPECT_LT(guide->pageOneView()->pictures()[0]->center().x, before);

  EXPECT_FALSE(guide->pageTwoHasSHow());
  scrollTo(1);
  EXPECT_TRUE(guide->pageTwoHasSHow());
  EXPECT_EQ(guide->pageControl()->currentPage(), 1);
  writePNG("guide_page_2.png");

  scrollTo(2);
  EXPECT_DOUBLE_EQ(guide->bottomImageView()->alpha(), 0);
  for (const auto& strip : guide->pageThreeView()->strips()) EXPECT_EQ(strip->frame().minY(), 0);
  writePNG("guide_page_3.png");

  ui::driving::tapView(guide->loadButton());
  tvltest::settle(*clock, 1.1);
  EXPECT_FALSE(guide->view()->superview());
}

}  // namespace
