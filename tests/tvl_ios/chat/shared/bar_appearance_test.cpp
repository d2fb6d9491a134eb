// The facade's global look of navigation bars and tab bars: bars made after the call take it,
// the client's own bars, made without it, do not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/settings.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace shelltest {
namespace {

// The tests compare bar colors to this with EXPECT_EQ and EXPECT_NE, so its three components must
// match the look exactly; green is 180/255, about 0.706.
const ui::Color kBlue(0, 180 / 255.0, 1);

// A stack of two screens, so its bar shows a back button and a right item.
std::shared_ptr<ui::NavigationController> stackOfTwo() {
  // The first screen becomes the root, and pushing the second one gives the bar a back button
  // pointing at it.
  auto first = std::make_shared<ui::ViewController>();
  first->navigationItem()->setTitle("第一");
  auto nav = std::make_shared<ui::NavigationController>(first);
  // A 375-point-wide frame gives the bar room to lay out. The render check at the end samples x =
  // 130 and y up to 60, all inside this 375 by 200 area.
  nav->view()->setFrame(ui::Rect(0, 0, 375, 200));
  auto second = std::make_shared<ui::ViewController>();
  second->navigationItem()->setTitle("第二");
  second->navigationItem()->setRightBarButtonItem(
      std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Plain));
  // The push is not animated, so the bar holds the second screen's item at once, with no
  // transition to wait for.
  nav->pushViewController(second, false);
  // Layout must run here, because rightButton reads the right item's view and the checks read the
  // title label and back button.
  nav->navigationBar()->layoutIfNeeded();
  return nav;
}

// This reads the first right item of the bar's top item, which is the "完成" item stackOfTwo adds.
// The cast gives null if that item's view is not a Button.
std::shared_ptr<ui::Button> rightButton(ui::NavigationBar& bar) {
  return std::dynamic_pointer_cast<ui::Button>(
      bar.topItem()->rightBarButtonItems().front()->view());
}

class BarAppearanceTest : public ShellTest {};

TEST_F(BarAppearanceTest, ANewerSystemGetsBlueBarsOnlyForBarsMadeAfterTheCall) {
  launch();
  auto tabs = TVLRootViewController::sharedRootViewController()->tabbarViewController();
  auto invitations =
      std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().at(0));
  ASSERT_TRUE(invitations);
  // Nothing in the client asks for the look.
  EXPECT_NE(invitations->navigationBar()->barTintColor(), kBlue);
  EXPECT_FALSE(invitations->navigationBar()->backgroundImageForBarMetrics(ui::BarMetrics::Default));
  EXPECT_NE(tabs->tabBar()->tintColor(), kBlue);

  // The version is set before the call, which picks the look from it. The test expects 7.1 to get
  // tint colors, while 7.0 and older get pictures.
  base::Settings::shared().set("device.system_version", "7.1");
  TVLChatKit::sharedInstance()->customGlobbleNavigationBar();
  auto nav = stackOfTwo();
  auto bar = nav->navigationBar();
  EXPECT_EQ(bar->barTintColor(), kBlue);
  EXPECT_EQ(bar->tintColor(), ui::Color::whiteColor());
  EXPECT_EQ(bar->titleLabel()->textColor(), ui::Color::whiteColor());
  EXPECT_EQ(rightButton(*bar)->currentTitleColor(), ui::Color::whiteColor());
  // A tab bar controller made after the call takes the blue tint. The launched tab bar checked
  // below keeps its own.
  EXPECT_EQ(std::make_shared<ui::TabBarController>()->tabBar()->tintColor(), kBlue);
  // The bars made before keep theirs.
  EXPECT_NE(invitations->navigationBar()->barTintColor(), kBlue);
  EXPECT_NE(tabs->tabBar()->tintColor(), kBlue);
}

TEST_F(BarAppearanceTest, SevenAndOlderGetThePicturesAndWhiteTitles) {
  // Both a two-part version and a three-part version must take the older look.
  for (const char* version : {"7.0", "6.1.3"}) {
    SCOPED_TRACE(version);
    base::Settings::shared().set("device.system_version", version);
    TVLChatKit::sharedInstance()->customGlobbleNavigationBar();
    auto bar = stackOfTwo()->navigationBar();
    // On these versions the bar has no tint color at all. Its look comes from the stretched
    // background picture.
    EXPECT_FALSE(bar->barTintColor());
    auto background = bar->backgroundImageForBarMetrics(ui::BarMetrics::Default);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->capInsets(), (ui::EdgeInsets{44, 7, 4, 7}));
    EXPECT_EQ(background->resizingMode(), ui::ImageResizingMode::Stretch);
    auto title = bar->titleLabel();
    EXPECT_EQ(title->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(title->font(), ui::Font::boldSystemFontOfSize(18));
    EXPECT_EQ(title->shadowColor(), ui::Color::clearColor());

    auto item = rightButton(*bar);
    EXPECT_EQ(item->currentTitleColor(), ui::Color::whiteColor());
    EXPECT_EQ(item->titleLabel()->font(), ui::Font::systemFontOfSize(16));
    EXPECT_EQ(item->currentTitleShadowColor(), ui::Color::clearColor());
    ASSERT_TRUE(item->currentBackgroundImage());
    // The right item keeps a background image, but its corner pixel is clear, so the bar's picture
    // shows through behind the white title.
    EXPECT_EQ(item->currentBackgroundImage()->bitmap().colorAt(0, 0), ui::Color::clearColor());
    auto back = bar->backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentTitleColor(), ui::Color::whiteColor());
    auto backBackground = back->currentBackgroundImage();
    ASSERT_TRUE(backBackground);
    EXPECT_EQ(backBackground->capInsets(), (ui::EdgeInsets{33, 24, 0, 24}));
    EXPECT_EQ(backBackground->resizingMode(), ui::ImageResizingMode::Tile);

    auto tabBar = std::make_shared<ui::TabBarController>()->tabBar();
    // The tab bar uses the very image object set on the navigation bar, not a copy made from it.
    EXPECT_EQ(tabBar->backgroundImage(), background);
    EXPECT_EQ(tabBar->tintColor(), ui::Color::whiteColor());
  }
  // The picture fills the whole bar, the part behind the status bar included.
  auto nav = stackOfTwo();
  nav->view()->layoutIfNeeded();
  // At scale 2, the point (130, y) falls on pixel (260, 2y). The sample at y = 2 lies in the top
  // strip that the status bar covers.
  auto drawn = ui::Renderer::renderView(*nav->view(), 2);
  ASSERT_TRUE(drawn);
  for (double y : {2.0, 40.0, 60.0}) {
    ui::Color pixel = drawn->bitmap().colorAt(130 * 2, static_cast<int>(y * 2));
    EXPECT_LT(pixel.red(), 0.2) << y;
    EXPECT_GT(pixel.blue(), 0.9) << y;
  }
  EXPECT_TRUE(ui::Renderer::writePNG(*nav->view(), tvltest::artifactDir() + "/older_bar_look.png"));
}

}  // namespace
}  // namespace shelltest
