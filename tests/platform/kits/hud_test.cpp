// The progress HUD and the toast: timing on the manual clock, touches, finding and hiding, and
// that nothing stays on the window once they are gone.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/view_animation.h"
#include "tests/support/settle.h"

namespace kits {
namespace {

// Records the label text of each HUD whose hide the delegate hears about, in order, so a test can
// count the notifications and tell which HUD each one came from.
class HiddenLog : public ProgressHUDDelegate {
 public:
  void hudWasHidden(ProgressHUD& hud) override { hidden.push_back(hud.labelText()); }
  std::vector<std::string> hidden;
};

class HUDTest : public ::testing::Test {
 protected:
  // Builds a key, visible window whose only subview is `screen`, so overlays() can count whatever
  // else lands on the window. The button on `screen` adds one to `taps` on each touch-up inside,
  // which shows whether a touch got through an overlay.
  void SetUp() override {
    // The manual clock is installed before any view exists, so fades and delayed hides advance
    // only when settle() moves it.
    clock = base::testing::installManualClock();
    window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    screen = std::make_shared<ui::View>(window->bounds());
    window->addSubview(screen);
    button = std::make_shared<ui::Button>(ui::Rect(100, 300, 175, 60));
    button->addAction([this](const std::shared_ptr<ui::Control>&) { ++taps; },
                      ui::ControlEventTouchUpInside);
    screen->addSubview(button);
  }
  // Overlays on the window besides the screen.
  size_t overlays() const { return window->subviews().size() - 1; }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<ui::Button> button;
  int taps = 0;
};

// Timeline: shown with a fade-in, hide requested for 2.5 s later, removal on hide. The settle
// steps add up to 0.3, 2.49, 2.5, 2.6 and 2.8 s.
TEST_F(HUDTest, TextHintOnTheWindowFadesAfterItsDelayAndLeavesNothing) {
  auto log = std::make_shared<HiddenLog>();
  auto hud = ProgressHUD::showHUDAddedTo(window, true);
  hud->setMode(ProgressHUDMode::Text);
  // Interaction is turned off so the tap below passes through the hint to the button.
  hud->setUserInteractionEnabled(false);
  hud->setLabelText("网络不给力");
  hud->setMargin(10);
  hud->setYOffset(0);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setDelegate(log);
  hud->hide(true, 2.5);
  // After the test drops its reference, the HUD is still reached through driving::lastShownHUD(),
  // and overlays() still counts it on the window.
  hud.reset();
  ASSERT_EQ(driving::lastShownHUD()->labelText(), "网络不给力");
  EXPECT_EQ(overlays(), 1u);

  // Touches pass through a hint.
  ui::driving::tapView(button);
  EXPECT_EQ(taps, 1);

  tvltest::settle(*clock, 0.3);
  EXPECT_DOUBLE_EQ(ui::presentationOf(*driving::lastShownHUD()).alpha, 1.0);  // faded in
  // At 2.49 s in total, the delayed hide has not begun.
  tvltest::settle(*clock, 2.19);
  ASSERT_NE(driving::lastShownHUD(), nullptr);
  EXPECT_EQ(overlays(), 1u);
  tvltest::settle(*clock, 0.01);  // 2.5 s: fading out
  tvltest::settle(*clock, 0.1);
  ASSERT_NE(driving::lastShownHUD(), nullptr);
  // At 2.6 s the fade-out is under way: alpha is below 1 and the delegate has not yet been told.
  EXPECT_LT(ui::presentationOf(*driving::lastShownHUD()).alpha, 1.0);
  EXPECT_TRUE(log->hidden.empty());
  tvltest::settle(*clock, 0.2);
  // At 2.8 s the fade has finished: the HUD has left the window, and the delegate has had its
  // label exactly once.
  EXPECT_EQ(driving::lastShownHUD(), nullptr);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(log->hidden, std::vector<std::string>{"网络不给力"});
  // A further 10 s brings no second notification.
  tvltest::settle(*clock, 10);
  EXPECT_EQ(log->hidden.size(), 1u);
}

TEST_F(HUDTest, BlockingHUDTakesTouchesUntilHidden) {
  auto log = std::make_shared<HiddenLog>();
  // Interaction stays at its default here, so the HUD swallows the tap meant for the button.
  auto hud = ProgressHUD::showHUDAddedTo(screen, true);
  hud->setLabelText("加载中...");
  hud->setDelegate(log);
  EXPECT_TRUE(hud->indicator()->isAnimating());
  EXPECT_FALSE(hud->indicator()->isHidden());
  ui::driving::tapView(button);
  EXPECT_EQ(taps, 0);

  // Hidden without removal: it stays in the view, invisible, and lets touches through.
  hud->hide(true);
  // The 0.3 s settle covers the whole fade-out, as in the first test.
  tvltest::settle(*clock, 0.3);
  EXPECT_FALSE(hud->isShown());
  EXPECT_TRUE(hud->isHidden());
  EXPECT_FALSE(hud->indicator()->isAnimating());
  // setRemoveFromSuperViewOnHide was never called, so the HUD stays a subview.
  EXPECT_EQ(hud->superview(), screen);
  EXPECT_EQ(log->hidden.size(), 1u);
  ui::driving::tapView(button);
  EXPECT_EQ(taps, 1);

  // Shown again while a delayed hide is pending, then hidden at once: told once, no late hide.
  hud->show(false);
  // The immediate hide on the next line must both notify, bringing the count to 2, and cancel this
  // pending 2 s hide. Otherwise the HUD shown again at 117 would be hidden during the 5 s settle.
  hud->hide(true, 2.0);
  hud->hide(false);
  EXPECT_EQ(log->hidden.size(), 2u);
  hud->show(false);
  tvltest::settle(*clock, 5);
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(log->hidden.size(), 2u);
}

TEST_F(HUDTest, FindsAndHidesTheHUDsOfAView) {
  // With no HUD on the view, the hide helper reports false and the lookup gives null.
  EXPECT_FALSE(ProgressHUD::hideHUDForView(*screen, true));
  EXPECT_EQ(ProgressHUD::HUDForView(*screen), nullptr);
  auto first = ProgressHUD::showHUDAddedTo(screen, false);
  auto second = ProgressHUD::showHUDAddedTo(screen, false);
  // The lookup returns the HUD added last.
  EXPECT_EQ(ProgressHUD::HUDForView(*screen), second);
  EXPECT_EQ(ProgressHUD::allHUDsForView(*screen).size(), 2u);

  // The return value is the number of HUDs put into hiding. They remain subviews until their fades
  // end.
  EXPECT_EQ(ProgressHUD::hideAllHUDsForView(*screen, true), 2u);
  EXPECT_EQ(ProgressHUD::allHUDsForView(*screen).size(), 2u);  // still fading
  tvltest::settle(*clock, 0.3);
  EXPECT_TRUE(ProgressHUD::allHUDsForView(*screen).empty());
  // Unlike hide() in the previous test, the class helper takes the HUDs off the view once they
  // have faded.
  EXPECT_EQ(screen->subviews().size(), 1u);  // the button alone
}

TEST_F(HUDTest, BoxKeepsItsMinimumSizeAndShowsTheCustomView) {
  // Built and added by hand rather than through showHUDAddedTo, with the window passed to the
  // constructor.
  auto hud = std::make_shared<ProgressHUD>(*window);
  window->addSubview(hud);
  auto icon = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 37, 37));
  hud->setMode(ProgressHUDMode::CustomView);
  hud->setCustomView(icon);
  hud->setMinSize(ui::Size{110, 80});
  hud->setOpacity(0.8);
  hud->setLabelText("成功");
  hud->show(true);

  // The bezel is at least minSize and, with no y offset set, is centred on the window.
  ui::Rect box = hud->bezelView()->frame();
  EXPECT_GE(box.width(), 110);
  EXPECT_GE(box.height(), 80);
  EXPECT_DOUBLE_EQ(box.midX(), window->bounds().midX());
  EXPECT_DOUBLE_EQ(box.midY(), window->bounds().midY());
  // In CustomView mode the spinner is hidden, and the custom view sits wholly above the label.
  EXPECT_TRUE(hud->indicator()->isHidden());
  EXPECT_FALSE(icon->isHidden());
  EXPECT_LT(icon->frame().maxY(), hud->label()->frame().minY());
  EXPECT_DOUBLE_EQ(hud->bezelView()->backgroundColor().alpha(), 0.8);

  // The new y offset takes effect on the next layout and moves the bezel up by 100 points.
  hud->setYOffset(-100);
  hud->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(hud->bezelView()->frame().midY(), window->bounds().midY() - 100);
}

// Timeline: the first toast at 0 s lasts 1 s, the second and third come at 0.5 s, and the settles
// reach 1.5, 2.49 and 2.7 s. The second, with 1.5 s, is still up at 2.49 s and gone by 2.7 s. The
// third, with the default duration, is also gone by then.
TEST_F(HUDTest, ToastStaysItsDurationAndANewOneTakesItsPlace) {
  auto first = ToastView::makeToast(screen, "已复制", 1.0, ToastPosition::Center);
  // Toasts do not take touches.
  EXPECT_FALSE(first->isUserInteractionEnabled());
  EXPECT_DOUBLE_EQ(first->frame().midY(), screen->bounds().midY());
  tvltest::settle(*clock, 0.5);
  auto second = ToastView::makeToastOnKeyWindow("发送成功", 1.5, ToastPosition::Bottom);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(driving::lastShownToast(), second);
  // Bottom placement puts the toast's lower edge kMargin above the bottom of the window.
  EXPECT_DOUBLE_EQ(second->frame().maxY(), window->bounds().maxY() - ToastView::kMargin);
  auto third = ToastView::makeToast(screen, "已收藏");
  // A new toast on the same view removes the earlier one at once, without waiting for its
  // duration.
  EXPECT_EQ(first->superview(), nullptr);  // replaced on its view
  EXPECT_EQ(ToastView::toastForView(*screen), third);

  tvltest::settle(*clock, 1.0);  // 1.5 s: the first one's time is long past, the others stay
  EXPECT_EQ(second->superview(), window);
  EXPECT_EQ(third->superview(), screen);
  tvltest::settle(*clock, 0.99);
  EXPECT_EQ(second->superview(), window);
  tvltest::settle(*clock, 0.21);
  EXPECT_EQ(second->superview(), nullptr);
  EXPECT_EQ(ToastView::toastForView(*screen), nullptr);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(driving::lastShownToast(), nullptr);
}

TEST_F(HUDTest, LongToastWrapsInsideTheView) {
  std::string text;
  // Twelve copies of the sentence make a string far wider than the screen.
  for (int i = 0; i < 12; ++i) text += "服务器开小差了，请稍后再试。";
  auto toast = ToastView::makeToast(screen, text, 1.0, ToastPosition::Top);
  // Width is capped at 80% of the view's width, with half a point allowed for rounding. The label
  // then wraps to more than two lines.
  EXPECT_LE(toast->frame().width(), screen->bounds().width() * 0.8 + 0.5);
  EXPECT_GT(toast->label()->frame().height(), toast->label()->font().lineHeight() * 2);
  EXPECT_DOUBLE_EQ(toast->frame().minY(), ToastView::kMargin);
}

// No fixture runs here, so no window is made key, and the key-window helper returns null.
TEST(ToastWithoutWindowTest, NeedsAKeyWindow) {
  EXPECT_EQ(ToastView::makeToastOnKeyWindow("提示"), nullptr);
}

}  // namespace
}  // namespace kits
