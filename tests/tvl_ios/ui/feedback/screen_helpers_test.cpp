// The HUD, toast and alert helpers on the manual clock, the label factory and the tap helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/feedback/KYVOProgressHUD.h"
#include "tvl_ios/ui/feedback/UIActionSheet+TVLBlock.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/feedback/UIViewController+AlertView.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Installs a manual clock for each test, so timers, delayed hides and fades advance only when
// advance() is called; the screen view covers the whole key window.
class HelpersTest : public ::testing::Test {
 protected:
  // Step in seconds for advance(); timers fire within one step of when they are due.
  static constexpr double kStep = 0.01;

  void SetUp() override {
    clock = base::testing::installManualClock();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    screenView = std::make_shared<ui::View>(window->bounds());
    window->addSubview(screenView);
  }
  // Lets time pass in small steps, so timers and fades start when they are due.
  void advance(double seconds) {
    // The 1e-9 slack stops accumulated float error from adding an extra step. The last step is
    // shortened, so advance(0.025) moves the clock by 0.01, 0.01 and then 0.005. Pending run-loop
    // work runs after each step.
    for (double passed = 0; passed < seconds - 1e-9; passed += kStep) {
      clock->advance(std::min(kStep, seconds - passed));
      base::RunLoop::main().runPending();
    }
  }
  // The newer kits HUDs currently attached to the window, in the order they were added.
  std::vector<std::shared_ptr<kits::ProgressHUD>> windowHUDs() const {
    return kits::ProgressHUD::allHUDsForView(*window);
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> screenView;
  // Helper object whose chat and older HUD helpers are exercised; it keeps the HUD it last showed
  // in a view.
  UIViewControllerHUD screen;
};

TEST_F(HelpersTest, HintsStackOnTheWindowAndEachLeavesAfterItsOwnTime) {
  screen.chatShowHint("已复制");
  advance(1.0);
  // Shown one second after the first, so the two hints overlap on the window and each has its own
  // expiry.
  screen.chatShowHint("已保存");
  auto hints = windowHUDs();
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0]->labelText(), "已复制");
  EXPECT_EQ(hints[0]->mode(), kits::ProgressHUDMode::Text);
  // A hint must not swallow touches meant for the screen beneath it.
  EXPECT_FALSE(hints[0]->isUserInteractionEnabled());
  EXPECT_EQ(hints[0]->margin(), 10);

  advance(1.5 + kits::ProgressHUD::kAnimationDuration + 0.05);  // the first one's 2.5 s, faded
  ASSERT_EQ(windowHUDs().size(), 1u);
  EXPECT_EQ(windowHUDs()[0]->labelText(), "已保存");
  // The second hint, shown at 1.0 s, is due at 3.5 s. This step reaches 3.5 s plus the fade and
  // margin, so it must have left.
  advance(1.0);
  EXPECT_TRUE(windowHUDs().empty());  // removed, not left hidden on the window
}

TEST_F(HelpersTest, HintWithDelayClearsEarlierHUDsAndTheViewHintIsShorter) {
  screen.chatShowHint("第一条");
  // Passing a duration clears the earlier hint instead of stacking on it, so only this one is on
  // the window.
  screen.chatShowHint("验证码已发送", 1.0);
  ASSERT_EQ(windowHUDs().size(), 1u);
  EXPECT_EQ(windowHUDs()[0]->labelText(), "验证码已发送");
  advance(1.0 + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(windowHUDs().empty());

  ui::View cell;
  // The view form shows on the window even though the cell is in no window.
  chatShowHint(cell, "已点赞");
  // One hundredth of a second before its time runs out, the view hint is still on the window.
  advance(kViewHintDuration - 0.01);
  ASSERT_EQ(windowHUDs().size(), 1u);
  advance(0.01 + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(windowHUDs().empty());
}

TEST_F(HelpersTest, ResultHUDsHideAfterTheirTimeThenRunTheCompletion) {
  int completions = 0;
  // The completion is counted so the test can see exactly when it runs relative to the hide.
  screen.showSuccessMessage("修改成功", [&] { ++completions; });
  auto hud = kits::driving::lastShownHUD();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->superview(), window);
  EXPECT_EQ(hud->mode(), kits::ProgressHUDMode::CustomView);
  // A result HUD is at least 110 by 80 points, leaving room for the icon above the text.
  EXPECT_EQ(hud->minSize(), ui::Size(110, 80));
  EXPECT_EQ(hud->labelText(), "修改成功");
  advance(kResultHUDDuration - 0.01);
  EXPECT_EQ(completions, 0);
  advance(0.02);
  // The completion runs when the HUD's time ends, before its fade has finished.
  EXPECT_EQ(completions, 1);
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_FALSE(hud->isShown());
  // After the fade the HUD is taken off the window, not merely hidden.
  EXPECT_EQ(hud->superview(), nullptr);

  screen.showFailMessage("操作失败");  // no completion: only hides
  advance(kResultHUDDuration + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(windowHUDs().empty());
}

TEST_F(HelpersTest, RendersTheResultHUDsAndAHint) {
  const ui::Color grey(242 / 255.0, 242 / 255.0, 242 / 255.0);
  screenView->setBackgroundColor(grey);
  // What the window shows of the HUD shown last: its text in white on a bezel of black at the
  // HUD's opacity over the grey screen, centred; a result HUD's icon above its text.
  auto isWhite = [](const ui::Color& c) {
    return c.red() > 0.9 && c.green() > 0.9 && c.blue() > 0.9;
  };
  auto expectDrawn = [&](const std::string& name, const std::string& text, bool icon) {
    SCOPED_TRACE(name);
    auto hud = kits::driving::lastShownHUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->labelText(), text);
    auto picture = ui::Renderer::renderView(*window);
    ASSERT_NE(picture, nullptr);
    ui::Rect bezel = tvltest::frameIn(*hud->bezelView(), *window);
    ui::Rect label = tvltest::frameIn(*hud->label(), *window);
    EXPECT_NEAR(bezel.midX(), window->bounds().midX(), 1);
    EXPECT_NEAR(bezel.midY(), window->bounds().midY(), 1);
    EXPECT_TRUE(bezel.contains(label));
    EXPECT_TRUE(tvltest::showsIn(*picture, label, isWhite)) << "no white text";
    const double shade = 1 - hud->opacity();
    // The bezel is black at the HUD's opacity over grey, so its pixel should be grey times (1 -
    // opacity). At opacity 0.8 that is 242/255 × 0.2, about 0.19 per channel.
    EXPECT_TRUE(tvltest::sameColor(
        tvltest::colorAt(*picture, {bezel.minX() + 2, bezel.midY()}),
        ui::Color(grey.red() * shade, grey.green() * shade, grey.blue() * shade)));
    EXPECT_TRUE(
        tvltest::sameColor(tvltest::colorAt(*picture, {bezel.minX() - 4, bezel.midY()}), grey));
    if (icon) {
      EXPECT_GE(bezel.size.width, 110);
      EXPECT_GE(bezel.size.height, 80);
      ASSERT_NE(hud->customView(), nullptr);
      ui::Rect shown = tvltest::frameIn(*hud->customView(), *window);
      EXPECT_TRUE(bezel.contains(shown));
      EXPECT_LE(shown.maxY(), label.minY());
      EXPECT_TRUE(tvltest::showsIn(*picture, shown, isWhite)) << "no icon";
    }
    ASSERT_TRUE(tvltest::writePicture(*window, name));
  };
  screen.showSuccessMessage("修改成功");
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  expectDrawn("hud_success", "修改成功", true);
  // Waits out the previous HUD's time and fade before the next one, so the render shows only the
  // HUD just shown.
  advance(kResultHUDDuration + kits::ProgressHUD::kAnimationDuration);
  screen.showFailMessage("操作失败");
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  expectDrawn("hud_failed", "操作失败", true);
  advance(kResultHUDDuration + kits::ProgressHUD::kAnimationDuration);
  screen.chatShowHint("已复制到剪贴板");
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  expectDrawn("hud_hint", "已复制到剪贴板", false);
}

TEST_F(HelpersTest, ScreenHUDTakesTouchesUntilHidden) {
  // Hiding with no HUD shown must be harmless; it is called before any HUD exists.
  screen.hideChatHud();  // never shown: nothing happens
  int taps = 0;
  auto button = std::make_shared<ui::Button>(ui::Rect(100, 300, 175, 60));
  button->addAction([&](const std::shared_ptr<ui::Control>&) { ++taps; },
                    ui::ControlEventTouchUpInside);
  screenView->addSubview(button);

  screen.chatShowHudInView(screenView, "加载中...");
  ASSERT_NE(screen.chatHUD(), nullptr);
  EXPECT_EQ(screen.chatHUD()->labelText(), "加载中...");
  EXPECT_EQ(screen.chatHUD()->mode(), kits::ProgressHUDMode::Indeterminate);
  // The indeterminate HUD covers the screen view and takes the tap, so the button under it gets
  // nothing.
  ui::driving::tapView(button);
  EXPECT_EQ(taps, 0);

  screen.hideChatHud();
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  // Once hidden and faded, the HUD is gone and the tap reaches the button.
  ui::driving::tapView(button);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(*screenView).empty());

  screen.chatShowHudInView(screenView, "a");
  screen.chatShowHudInView(screenView, "b");
  // Both HUDs stacked in the view are hidden by the one call.
  screen.hideAllChatHudInView(screenView);
  advance(kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(*screenView).empty());
}

TEST_F(HelpersTest, BlockAlertsTellCancelFromTheOtherButtons) {
  std::vector<long> dismissed;
  int canceled = 0;
  auto record = [&](long index) { dismissed.push_back(index); };
  auto cancel = [&] { ++canceled; };

  // With a cancel button, the cancel is index 0 and the other buttons count from 1.
  showAlertViewWithTitle("提示", "确定删除？", "取消", {"确定"}, record, cancel);
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  showAlertViewWithTitle("提示", "确定删除？", "取消", {"确定"}, record, cancel);
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  // Tapping cancel calls the cancel callback only; it never reaches the index callback, so only
  // index 1 is recorded.
  EXPECT_EQ(dismissed, std::vector<long>{1});
  EXPECT_EQ(canceled, 1);

  // No cancel button: the others count from 0.
  showAlertViewWithTitle(std::nullopt, "选择", std::nullopt, {"拍照", "相册"}, record, cancel);
  ASSERT_TRUE(ui::driving::tapAlertButton("拍照"));
  EXPECT_EQ(dismissed, (std::vector<long>{1, 0}));

  // Missing callbacks are skipped.
  showAlertViewWithMessage("网络不给力");
  ASSERT_TRUE(ui::driving::tapAlertButton("知道了"));
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
}

TEST_F(HelpersTest, BlockActionSheetsCountTheOthersFromOne) {
  std::vector<long> dismissed;
  int canceled = 0;
  // A title, message, cancel, two other buttons and the view to show from, with index and cancel
  // callbacks.
  showActionSheetWithTitle(
      "举报", "不会显示", "取消", {"色情", "广告"}, screenView,
      [&](long index) { dismissed.push_back(index); }, [&] { ++canceled; });
  ASSERT_TRUE(ui::driving::tapAlertButton("广告"));
  // "广告" is the second of the other buttons; the others count from 1 after the cancel, so its
  // index is 2.
  EXPECT_EQ(dismissed, std::vector<long>{2});
  // A missing index callback is allowed; tapping cancel still runs the cancel callback.
  showActionSheetWithTitle("举报", "", "取消", {"色情"}, screenView, nullptr, [&] { ++canceled; });
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  EXPECT_EQ(canceled, 1);
  showActionSheetwWithMessage("不会显示", screenView);
  ASSERT_TRUE(ui::driving::tapAlertButton("知道了"));
}

// A screen that confirms two things and tells the alerts apart by tag.
class ConfirmingScreen : public ui::AlertViewDelegate {
 public:
  // Records the alert's tag with the button index, so the test can tell which alert each click
  // came from.
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alert, long index) override {
    clicks.push_back({alert->tag(), index});
  }
  std::vector<std::pair<long, long>> clicks;
};

TEST_F(HelpersTest, AlertShortcutsShowOnTheNextTurnWithTagAndDelegate) {
  auto confirming = std::make_shared<ConfirmingScreen>();
  showAlertWithTitle("", "确定退出登录？", confirming, 101, "取消", "确定");
  // The shortcut defers showing the alert to the next run-loop turn, so nothing is visible yet.
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  base::RunLoop::main().runPending();
  auto box = ui::driving::visibleAlertWithTag(101);
  ASSERT_NE(box, nullptr);
  // An empty title is replaced by "提示".
  EXPECT_EQ(box->title(), "提示");
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));

  showAlertWithMessage("确定清除缓存？", confirming, 102, "取消", "确定");
  base::RunLoop::main().runPending();
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  // "确定" is index 1 after the cancel at 0. The pairs show the tags 101 and 102 were carried
  // through to the delegate.
  EXPECT_EQ(confirming->clicks, (std::vector<std::pair<long, long>>{{101, 1}, {102, 0}}));

  showAlertWithMessage("已发送");  // no tag, no delegate, "确定" alone
  base::RunLoop::main().runPending();
  ASSERT_NE(ui::driving::visibleAlert(), nullptr);
  // Without a tag the alert's owner tag is 0.
  EXPECT_EQ(ui::driving::visibleAlert()->ownerTag(), 0);
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
}

TEST(LabelFactoryTest, LowFramesGrowToTheFontsLine) {
  ui::Font font = ui::Font::systemFontOfSize(16);
  auto low = labelWithFrame(ui::Rect(5, 6, 100, 10), font, ui::Color::whiteColor());
  // A frame lower than the font's line height is raised to ceil(ascender - descender); its origin
  // and width stay as given.
  EXPECT_EQ(low->frame(), ui::Rect(5, 6, 100, std::ceil(font.ascender() - font.descender())));
  EXPECT_EQ(low->textColor(), ui::Color::whiteColor());
  EXPECT_EQ(low->backgroundColor(), ui::Color::clearColor());
  // No colour may be given; a frame already tall enough keeps its height.
  auto tall = labelWithFrame(ui::Rect(0, 0, 100, 40), font, std::nullopt);
  EXPECT_EQ(tall->frame().height(), 40);
}

class Tapped {
 public:
  void tapped() { ++taps; }
  int taps = 0;
};

TEST(ViewHelpersTest, TapActionCornersAndTreeWalks) {
  auto window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  auto avatar = std::make_shared<ui::View>(ui::Rect(10, 100, 60, 60));
  avatar->setUserInteractionEnabled(false);
  window->addSubview(avatar);
  auto target = std::make_shared<Tapped>();
  // Adding the tap action turns user interaction back on, which the view had disabled; otherwise
  // the tap would not arrive.
  addTapAction(*avatar, &Tapped::tapped, target);
  EXPECT_TRUE(avatar->isUserInteractionEnabled());
  ui::driving::tapView(avatar);
  EXPECT_EQ(target->taps, 1);

  cutCorners(*avatar);
  // The radius is half the 60-point width, so the square avatar becomes a circle, clipped to its
  // bounds.
  EXPECT_EQ(avatar->layer().cornerRadius(), 30);
  EXPECT_TRUE(avatar->clipsToBounds());

  auto inner = std::make_shared<ui::View>();
  auto leaf = std::make_shared<ui::View>();
  inner->addSubview(leaf);
  avatar->addSubview(inner);
  auto other = std::make_shared<ui::View>();
  avatar->addSubview(other);
  // Descendants come depth-first in pre-order: a child, then its subtree, then the next child.
  EXPECT_EQ(descendantViews(*avatar), (std::vector<std::shared_ptr<ui::View>>{inner, leaf, other}));
  // The leaf has no view controller above it, so the lookup gives null.
  EXPECT_EQ(viewController(*leaf), nullptr);
  removeAllSubviews(*avatar);
  EXPECT_TRUE(avatar->subviews().empty());
}

// The older HUD: a cover of its view, the cat playing in the middle and the text below; it fades
// in and out, leaves its view when asked, and the class operations find the last one added.
TEST_F(HelpersTest, TheOlderHUDCoversItsViewPlaysTheCatAndLeavesWhenHidden) {
  auto hud = std::make_shared<KYVOProgressHUD>(*screenView);
  // Covers its view's whole bounds and starts at alpha 0.7, before any show.
  EXPECT_EQ(hud->frame(), screenView->bounds());
  EXPECT_DOUBLE_EQ(hud->alpha(), 0.7);
  // The 100 by 104 animation view is centred on the 375 by 667 screen: x = (375 - 100) / 2 = 137.5
  // and y = (667 - 104) / 2 = 281.5.
  EXPECT_EQ(hud->indicatorsImgV()->frame(), ui::Rect(137.5, 281.5, 100, 104));
  // The label sits at y = (667 - 139) / 2 + 119 = 383, inset 20 on each side to be 335 wide.
  EXPECT_EQ(hud->label()->frame(), ui::Rect(20, (667 - 139) / 2.0 + 119, 335, 20));
  EXPECT_EQ(hud->label()->superview(), hud);
  ASSERT_EQ(hud->indicatorImgs().size(), 5u);
  // Five frames play in 0.25 s per cycle.
  EXPECT_DOUBLE_EQ(hud->indicatorsImgV()->animationDuration(), 0.25);

  screenView->addSubview(hud);
  hud->setLabelText("加载中");
  hud->show(true);
  EXPECT_TRUE(hud->indicatorsImgV()->isAnimating());
  // The class lookup finds this HUD because it is the last one added to the view.
  EXPECT_EQ(KYVOProgressHUD::HUDForView(*screenView), hud);
  advance(KYVOProgressHUD::kAnimationDuration + 0.05);
  EXPECT_DOUBLE_EQ(hud->alpha(), 1);

  // A delayed hide is cancelled by a hide that finishes first.
  hud->hide(true, 5);
  // An immediate hide right after a delayed one. The alpha drops to 0 at once and the animation
  // stops.
  hud->hide(false);
  EXPECT_DOUBLE_EQ(hud->alpha(), 0);
  EXPECT_EQ(hud->superview(), screenView) << "not asked to leave";
  EXPECT_FALSE(hud->indicatorsImgV()->isAnimating());
  hud->show(false);
  advance(5.1);
  // Showing again and then passing the five-second mark leaves the HUD shown, so the delayed hide
  // never fires.
  EXPECT_TRUE(hud->isShown());

  auto second = KYVOProgressHUD::showHUDAddedTo(screenView, false);
  EXPECT_EQ(KYVOProgressHUD::HUDForView(*screenView), second);
  // Both the first HUD and the second are in the view, so hiding all of them reports 2.
  EXPECT_EQ(KYVOProgressHUD::hideAllHUDsForView(*screenView, true), 2u);
  advance(KYVOProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(KYVOProgressHUD::allHUDsForView(*screenView).empty());
  // With no HUD left in the view, the single-HUD hide reports false.
  EXPECT_FALSE(KYVOProgressHUD::hideHUDForView(*screenView, true));
}

// The older helpers: the kept HUD in a view, the window hints of the older HUD (the y offset
// unused) and the text toast placed by its y offset.
TEST_F(HelpersTest, TheOlderHelpersShowTheOlderHUDAndTheOffsetToast) {
  // Calling hide before any HUD has been shown has no effect.
  screen.hideHud();  // never shown: nothing happens
  screen.showHudInView(screenView, "请稍候");
  ASSERT_NE(screen.HUD(), nullptr);
  EXPECT_EQ(screen.HUD()->superview(), screenView);
  EXPECT_EQ(screen.HUD()->labelText(), "请稍候");
  screen.hideHud();
  advance(KYVOProgressHUD::kAnimationDuration + 0.05);
  // After the hide the helper still keeps its HUD, now not shown.
  EXPECT_FALSE(screen.HUD()->isShown());

  // A duration makes the kept HUD hide itself once that time has passed.
  screen.showHudInView(screenView, "请稍候", 1.0);
  advance(1.0 + KYVOProgressHUD::kAnimationDuration + 0.05);
  EXPECT_FALSE(screen.HUD()->isShown());

  screen.showHint("已复制");
  screen.showHintWithYOffset("已保存", 80, 1.0);
  auto hints = KYVOProgressHUD::allHUDsForView(*window);
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0]->labelText(), "已复制");
  EXPECT_FALSE(hints[0]->isUserInteractionEnabled());
  EXPECT_EQ(hints[1]->frame(), hints[0]->frame());
  advance(1.0 + KYVOProgressHUD::kAnimationDuration + 0.05);
  // After 1 s plus the fade, one of the two hints has left; one more second removes the other.
  EXPECT_EQ(KYVOProgressHUD::allHUDsForView(*window).size(), 1u);
  advance(1.0);
  EXPECT_TRUE(KYVOProgressHUD::allHUDsForView(*window).empty());

  // The newer toast placed by a y offset; its stored offset is a base value plus the 20 given.
  screen.chatShowHintWithYOffset("已发送", 20);
  ASSERT_EQ(windowHUDs().size(), 1u);
  EXPECT_EQ(windowHUDs()[0]->yOffset(), 170);  // 150 on a screen not 568 points high
  EXPECT_EQ(windowHUDs()[0]->margin(), 10);
  advance(kViewHintDuration + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_TRUE(windowHUDs().empty());

  // The chat HUD given a half-second duration hides itself without a hide call.
  screen.chatShowHudInView(screenView, "加载中...", 0.5);
  advance(0.5 + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_FALSE(screen.chatHUD()->isShown());
}

}  // namespace
