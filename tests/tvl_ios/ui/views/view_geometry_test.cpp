/*
 * Tests for the view geometry helpers, the button and bar-button factories, the enlarged-touch
 * container and the screen queries. Geometry setters are checked against one starting frame, so
 * each case shows which frame values change and which stay. Animated setters are stepped with a
 * manual clock and by running the main loop, so presentation values can be read mid-animation.
 * Factory tests fire the wired actions into a counting target to prove each target and selector
 * pair is connected.
 */
#include "tvl_ios/ui/views/UIView+Geometry.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view_animation.h"
#include "tvl_ios/ui/controls/MTBarButtonContainerView.h"
#include "tvl_ios/ui/controls/SBButton.h"
#include "tvl_ios/ui/views/UIBarButtonItem+CustomBarButton.h"
#include "tvl_ios/ui/views/UIBarButtonItem+UIFactory.h"
#include "tvl_ios/ui/views/UIButton+UIFactory.h"
#include "tvl_ios/ui/views/UIScreen+mainScreen.h"

namespace {

TEST(Geometry, SettersKeepWhatTheyDoNotName) {
  struct Case {
    const char* name;
    std::function<void(ui::View&)> change;
    ui::Rect frame;
  };
  // Every case starts from (10, 10, 30, 40). Edge and centre setters move the origin only. For
  // example, setRight 100 gives x = 100 − 30 = 70, and setCenterY 50 gives y = 50 − 20 = 30.
  const Case cases[] = {
      {"setTop", [](ui::View& v) { setTop(v, 5); }, {10, 5, 30, 40}},
      {"setBottom", [](ui::View& v) { setBottom(v, 100); }, {10, 60, 30, 40}},
      {"setLeft", [](ui::View& v) { setLeft(v, 0); }, {0, 10, 30, 40}},
      {"setRight", [](ui::View& v) { setRight(v, 100); }, {70, 10, 30, 40}},
      {"setCenterX", [](ui::View& v) { setCenterX(v, 50); }, {35, 10, 30, 40}},
      {"setCenterY", [](ui::View& v) { setCenterY(v, 50); }, {10, 30, 30, 40}},
      {"setWidth", [](ui::View& v) { setWidth(v, 60, true); }, {10, 10, 60, 40}},
      {"setHeight", [](ui::View& v) { setHeight(v, 20); }, {10, 10, 30, 20}},
      {"setOrigin",
       [](ui::View& v) {
         setOrigin(v, {1, 2});
       },
       {1, 2, 30, 40}},
      {"setSize",
       [](ui::View& v) {
         setSize(v, {5, 6}, true);
       },
       {10, 10, 5, 6}},
      {"addWidth", [](ui::View& v) { addWidth(v, 5); }, {10, 10, 35, 40}},
      {"addOriginY", [](ui::View& v) { addOriginY(v, -5); }, {10, 5, 30, 40}},
  };
  for (const Case& c : cases) {
    // A fresh view for each case keeps earlier changes from carrying over.
    ui::View view(ui::Rect(10, 10, 30, 40));
    c.change(view);
    EXPECT_EQ(view.frame(), c.frame) << c.name;
  }
}

TEST(Geometry, AnimatedSettersMoveWhatIsDrawnOverThreeTenths) {
  auto clock = base::testing::installManualClock();
  auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 40));
  // The frame takes its final value at once. Only the presentation layer is animated.
  setOriginX(*view, 60, true);
  EXPECT_EQ(view->frame(), ui::Rect(60, 0, 100, 40));  // the frame is final at once
  // Halfway through the 0.3 s, the drawn centre lies between its old value of 50 and its new value
  // of 110.
  clock->advance(0.15);
  base::RunLoop::main().runPending();
  EXPECT_GT(ui::presentationOf(*view).center.x, 50);
  EXPECT_LT(ui::presentationOf(*view).center.x, 110);
  clock->advance(0.15);
  base::RunLoop::main().runPending();
  EXPECT_FALSE(ui::hasRunningAnimations(*view));
  // Without the animate flag, the height changes with no animation left running.
  setHeight(*view, 80);  // not animated
  EXPECT_FALSE(ui::hasRunningAnimations(*view));
  EXPECT_EQ(view->frame(), ui::Rect(60, 0, 100, 80));
}

TEST(Geometry, ReadsEdgesCornersAndNeighbouringStrips) {
  ui::View view(ui::Rect(10, 10, 100, 50));
  EXPECT_EQ(bottom(view), 60);
  EXPECT_EQ(right(view), 110);
  EXPECT_EQ(centerX(view), 60);
  EXPECT_EQ(originBottomRight(view), (ui::Point{110, 60}));
  EXPECT_EQ(originTopRight(view), (ui::Point{110, 10}));
  EXPECT_EQ(originBottomLeft(view), (ui::Point{10, 60}));

  // The optional gap offsets the strip from the edge: 60 + 5 gives y = 65.
  EXPECT_EQ(rectForAddViewBottom(view, 20), ui::Rect(10, 60, 100, 20));
  EXPECT_EQ(rectForAddViewBottom(view, 20, 5), ui::Rect(10, 65, 100, 20));
  // Above the top: 10 − 5 − 20 = −15.
  EXPECT_EQ(rectForAddViewTop(view, 20, 5), ui::Rect(10, -15, 100, 20));
  EXPECT_EQ(rectForAddViewRight(view, 20), ui::Rect(110, 10, 20, 50));
  EXPECT_EQ(rectForAddViewLeft(view, 20), ui::Rect(-10, 10, 20, 50));
  // The rectangle is centred in the view's own bounds, not its frame: (50 − 10, 25 − 5) gives (40,
  // 20).
  EXPECT_EQ(rectForCenterofSize(view, {20, 10}), ui::Rect(40, 20, 20, 10));
}

TEST(Geometry, SubviewsByClassAndTag) {
  auto root = std::make_shared<ui::View>();
  auto label = std::make_shared<ui::Label>();
  auto button = std::make_shared<ui::Button>();
  auto nested = std::make_shared<ui::Label>();
  root->addSubview(label);
  root->addSubview(button);
  button->addSubview(nested);
  nested->setTag(7);
  // Only direct subviews are searched. The label nested inside the button is not returned, and
  // every view matches ui::View, hence two.
  EXPECT_EQ(subviewsWithClass<ui::Label>(*root), std::vector<std::shared_ptr<ui::Label>>{label});
  EXPECT_EQ(subviewsWithClass<ui::View>(*root).size(), 2u);
  // The tag search reaches the grandchild.
  EXPECT_EQ(viewWithTag2(*root, 7), nested);
  cancelSubviewImageDownloadinView(*root);  // a walk over hooks that do nothing
}

// The receiver for button and item actions. Each action adds to `taps`, and the same instance is
// reused, so counts accumulate through a test.
class Target {
 public:
  void tapped() { ++taps; }
  int taps = 0;
};

TEST(Buttons, FactoriesWireTheirParts) {
  auto footer = customButtonWithTitle("下一步", {0, 0, 300, 44});
  EXPECT_EQ(footer->titleForState(ui::ControlStateNormal), "下一步");
  EXPECT_EQ(footer->frame(), ui::Rect(0, 0, 300, 44));
  for (const auto& underlined : {forgetCodeButton(), noLoginButScanButton()}) {
    EXPECT_EQ(underlined->titleColorForState(ui::ControlStateNormal), ui::Color::blackColor());
    // Both underlined buttons carry their style in the attributed title: a single underline and a
    // black foreground.
    ui::TextAttributes attributes = underlined->titleLabel()->attributedText().attributesAtIndex(0);
    EXPECT_EQ(attributes[ui::UnderlineStyleAttributeName],
              ui::AttributeValue(ui::UnderlineStyleSingle));
    EXPECT_EQ(attributes[ui::ForegroundColorAttributeName],
              ui::AttributeValue(ui::Color::blackColor()));
  }
  EXPECT_EQ(scanButton()->layer().cornerRadius(), 5);

  auto target = std::make_shared<Target>();
  // The plain variant takes exclusive touch and sends the action on touch-up inside.
  auto plain = SBButton::getWithFrame({0, 0, 44, 44}, target, &Target::tapped);
  EXPECT_TRUE(plain->isExclusiveTouch());
  plain->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(target->taps, 1);

  // Among the trailing arguments, 4 becomes the corner radius and the red colour becomes the layer
  // border.
  auto titled = SBButton::getWithFrame({0, 0, 80, 30}, target, &Target::tapped, "确定",
                                       ui::Font::systemFontOfSize(14), ui::Color::whiteColor(),
                                       nullptr, nullptr, 4, 1, ui::Color::redColor());
  EXPECT_EQ(titled->layer().cornerRadius(), 4);
  EXPECT_EQ(titled->layer().borderColor(), ui::Color::redColor());

  auto placeholder = ui::Image::imageWithColor(ui::Color::grayColor(), {2, 2});
  auto remote = SBButton::getUrlWithFrame({0, 0, 60, 60}, target, &Target::tapped, placeholder,
                                          std::string("http://img.example.com/a.jpg"));
  EXPECT_EQ(remote->imageUrl(), "http://img.example.com/a.jpg");
  // Only the placeholder is shown, because no image is fetched in the test.
  EXPECT_EQ(remote->imageForState(ui::ControlStateNormal), placeholder);  // nothing loads
}

TEST(Buttons, ContainerTakesTouchesInItsEnlargedBounds) {
  MTBarButtonContainerView container(ui::Rect(0, 0, 44, 44));
  // Bounds are 44 wide, so x = 50 is outside.
  EXPECT_FALSE(container.pointInside({50, 20}, nullptr));
  // Negative insets grow the touch area by 10 on each side, reaching −10..54, which covers both
  // points below.
  container.setHitTestEdgeInsets({-10, -10, -10, -10});
  EXPECT_TRUE(container.pointInside({50, 20}, nullptr));
  EXPECT_TRUE(container.pointInside({-5, -5}, nullptr));
  // A hidden container accepts no touches, even inside its enlarged area.
  container.setHidden(true);
  EXPECT_FALSE(container.pointInside({50, 20}, nullptr));
}

TEST(BarButtonItems, FactoriesBuildItemsAndContainers) {
  auto target = std::make_shared<Target>();
  auto back = backItemWithTarget(target, &Target::tapped);
  EXPECT_EQ(back->style(), ui::BarButtonItemStyle::Plain);
  EXPECT_EQ(back->tintColor(), ui::Color::whiteColor());
  back->sendAction();
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(barButtonItemWithTitle("完成", target, &Target::tapped)->title(), "完成");

  auto plain = std::make_shared<ui::View>(ui::Rect(0, 0, 30, 30));
  EXPECT_EQ(barButtonItemWithView(plain)->customView(), plain);

  // An image item: the container is the given size, the button shifted 10 points right and
  // the container's touch area widened by as much.
  auto item = barButtonItemWithImageName("icon_back", "", target, &Target::tapped,
                                         ui::EdgeInsets{2, 2, 2, 2}, ui::Size{44, 30});
  auto container = std::dynamic_pointer_cast<MTBarButtonContainerView>(item->customView());
  ASSERT_TRUE(container);
  EXPECT_EQ(container->bounds().size, (ui::Size{44, 30}));
  // The right edge widens by the same 10 points the button is shifted, so x = 50 still hits inside
  // the 44-wide container.
  EXPECT_EQ(container->hitTestEdgeInsets(), (ui::EdgeInsets{0, 0, 0, -10}));
  EXPECT_TRUE(container->pointInside({50, 10}, nullptr));
  auto button = std::dynamic_pointer_cast<ui::Button>(container->viewWithTag(kCustomBarButtonTag));
  ASSERT_TRUE(button);
  // The button keeps the container's size, offset 10 points to the right.
  EXPECT_EQ(button->frame(), ui::Rect(10, 0, 44, 30));
  button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  // The count is 2 because the back item already fired once on this target.
  EXPECT_EQ(target->taps, 2);

  auto titled = barButtonItemWithImageName("icon_back", "icon_close", "编辑", {0, 4, 0, 0},
                                           std::nullopt, target, &Target::tapped);
  auto titledButton =
      std::dynamic_pointer_cast<ui::Button>(titled->customView()->viewWithTag(kCustomBarButtonTag));
  ASSERT_TRUE(titledButton);
  EXPECT_EQ(titledButton->currentTitle(), "编辑");
  EXPECT_EQ(titledButton->titleLabel()->font(), ui::Font::systemFontOfSize(12));
  // The titled variant uses a 12-point title with a half-point upward shadow, and passes the given
  // title insets through unchanged.
  EXPECT_EQ(titledButton->titleLabel()->shadowOffset(), (ui::Size{0, -0.5}));
  EXPECT_EQ(titledButton->titleEdgeInsets(), (ui::EdgeInsets{0, 4, 0, 0}));
}

TEST(Screen, ScaleAndResolution) {
  base::Settings::shared().set("screen.scale", "2");
  // The scale is read from the settings value, and any scale of 2 counts as retina.
  EXPECT_EQ(mainScreenScale(), 2);
  EXPECT_TRUE(isMainScreenRetina());
  // The resolution is written as width*height in pixels.
  EXPECT_EQ(screenResolution(), "750*1334");
}

}  // namespace
