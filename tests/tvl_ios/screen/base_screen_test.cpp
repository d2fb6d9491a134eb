// The base screen, its bar and the navigation stacks: life cycle, geometry, the exception
// view's frames, the back-swipe rule, and PNGs of a screen and of each exception type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/main_thread.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/screen/UIViewController+MethodSwizzling.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace {

using ui::NavigationController;

// Long enough for one push or pop to end.
constexpr double kTransition = NavigationController::kTransitionDuration + 0.01;

// A screen with a bar of "" on the left (the back arrow) and no right button.
class PlainScreen : public TVLBaseViewController {
 public:
  // The title is given to the bar in viewDidLoad; hidesTabBar decides whether a push of this
  // screen hides the tab bar.
  explicit PlainScreen(std::string title = "我的", bool hidesTabBar = false)
      : title_(std::move(title)) {
    setHidesBottomBarWhenPushed(hidesTabBar);
  }
  void viewDidLoad() override {
    TVLBaseViewController::viewDidLoad();
    // An empty left title gives the back-arrow button, nullopt on the right gives no right button,
    // and back is the left button's action.
    createNavBarViewTitle(title_, "", std::nullopt, &PlainScreen::back);
  }
  void back() {
    ++backTaps;
    // Pops with animation, so a test must settle the clock before the pop has ended.
    navigationController()->popViewControllerAnimated(true);
  }
  void heard(const base::Notification&) { ++notifications; }
  void save() { ++saveTaps; }
  // Keeps the button the action came from, so a test can check that the sender-taking form is
  // called with the bar's button.
  void share(const std::shared_ptr<ui::Button>& sender) { sharedFrom = sender; }

  std::string title_;
  int backTaps = 0;
  int saveTaps = 0;
  std::shared_ptr<ui::Button> sharedFrom;
  int notifications = 0;
};

// Every test starts with a tab bar holding one navigation stack, with the root screen in a key
// window.
class BaseScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    root = std::make_shared<PlainScreen>("邀约");
    navigation = std::make_shared<TVLBaseNavigationController>(root);
    navigation->setTitle("邀约");
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({navigation});
    window = std::make_shared<ui::Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Lets the first appearance finish so the root counts as appeared.
    tvltest::settle(*clock, kTransition);
  }
  // The back-swipe rule works by turning the interactive pop recognizer's enabled flag on and off.
  bool backSwipeOn() const { return navigation->interactivePopGestureRecognizer()->isEnabled(); }
  // A swipe from the left edge most of the way across.
  void swipeBack() {
    // A pan from x 5, right at the left edge, to x 300 in 10 steps driven by the manual clock,
    // then settled so any pop can finish.
    ui::driving::pan(window, ui::Point(5, 300), ui::Point(300, 300), 10, clock.get());
    tvltest::settle(*clock, kTransition);
  }

  std::shared_ptr<base::ManualClock> clock;
  std::shared_ptr<PlainScreen> root;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<ui::Window> window;
};

TEST_F(BaseScreenTest, BarWithBackArrowOnlyAndNoRightButton) {
  std::shared_ptr<TVLBaseNavigationBarView> bar = root->superNavBarView();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->superview(), root->view());
  // 64 points: a 20-point status strip plus a 44-point bar.
  EXPECT_EQ(bar->frame(), ui::Rect(0, 0, 375, 64));
  EXPECT_EQ(bar->backgroundColor(), ui::Color(40 / 255.0, 40 / 255.0, 40 / 255.0));
  // The title leaves 80 points on each side: 375 - 2 × 80 = 215.
  EXPECT_EQ(bar->titleLabel()->frame(), ui::Rect(80, 27, 215, 30));
  EXPECT_EQ(bar->titleLabel()->text(), "邀约");
  ASSERT_NE(bar->leftButton(), nullptr);
  EXPECT_EQ(bar->leftButton()->frame(), ui::Rect(0, 20, 44, 44));
  EXPECT_EQ(bar->leftButton()->tag(), TVLBaseNavigationBarView::kLeftButtonTag);
  EXPECT_EQ(bar->leftButton()->currentTitle(), "");
  EXPECT_NE(bar->leftButton()->imageForState(ui::ControlStateNormal), nullptr);
  EXPECT_TRUE(bar->leftButton()->isExclusiveTouch());
  EXPECT_EQ(bar->rightButton(), nullptr);
  EXPECT_EQ(bar->line(), nullptr);

  // Right button, custom title view, images.
  auto screen = std::make_shared<PlainScreen>();
  screen->loadViewIfNeeded();
  auto titleView = std::make_shared<ui::View>(ui::Rect(0, 0, 400, 30));
  // A view as the title, no left button, and a right button titled 保存.
  screen->createNavBarViewTitle(titleView, std::nullopt, "保存");
  std::shared_ptr<TVLBaseNavigationBarView> bar2 = screen->superNavBarView();
  EXPECT_EQ(bar2->leftButton(), nullptr);
  ASSERT_NE(bar2->rightButton(), nullptr);
  EXPECT_EQ(bar2->rightButton()->frame(), ui::Rect(331, 20, 44, 44));
  EXPECT_EQ(bar2->rightButton()->tag(), TVLBaseNavigationBarView::kRightButtonTag);
  // 400 is more than the 375 - 88 = 287 points left between two 44-point buttons, so the view is
  // cut to 287 and placed at x 44.
  EXPECT_EQ(titleView->frame(), ui::Rect(44, 27, 287, 30));  // cut to 375 - 88, centred
  EXPECT_EQ(titleView->tag(), TVLBaseNavigationBarView::kTitleViewTag);
  auto second = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 30));
  // Setting a new title view takes the old one off the bar.
  bar2->setNavTitle(second);
  EXPECT_EQ(titleView->superview(), nullptr);
  // A 100-wide view fits, so it is centred: (375 - 100) / 2 = 137.5.
  EXPECT_EQ(second->frame(), ui::Rect(137.5, 27, 100, 30));

  // Actions go to the screen, or to another target; replacing drops the earlier action.
  bar2->rightButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(screen->saveTaps, 0);  // no action was given
  screen->setNavBarViewTarget(screen, nullptr, &PlainScreen::save);
  bar2->rightButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(screen->saveTaps, 1);
  screen->setNavBarViewTarget(screen, nullptr, &PlainScreen::share);
  bar2->rightButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  // Setting share replaced save, so the count stays at 1 and share receives the sender.
  EXPECT_EQ(screen->saveTaps, 1);
  EXPECT_EQ(screen->sharedFrom, bar2->rightButton());
  auto target = std::make_shared<PlainScreen>();
  // The target can be a different screen from the one that owns the bar.
  screen->createNavBarViewTitle("分享", std::nullopt, "分享", target, nullptr, &PlainScreen::save,
                                nullptr);
  screen->superNavBarView()->rightButton()->sendActionsForControlEvents(
      ui::ControlEventTouchUpInside);
  EXPECT_EQ(target->saveTaps, 1);

  // An empty name leaves that side; a titled button takes the image as its background.
  const auto& right = screen->superNavBarView()->rightButton();
  // The empty left name leaves the left side alone. The right button has a title, so its picture
  // goes in as a background image and its image stays empty.
  screen->setNavBarViewLeftBtnImageName("", "nav_backIcon");
  EXPECT_EQ(right->imageForState(ui::ControlStateNormal), nullptr);
  EXPECT_NE(right->backgroundImageForState(ui::ControlStateNormal), nullptr);
  screen->setNavBarViewLeftBtnImageName("nav_backIcon", "");  // no left button: nothing
}

TEST_F(BaseScreenTest, LifeCycleSetsTheScreensFrame) {
  // A grey 242 page, the kit's bar hidden in favour of the screen's own bar, and no automatic
  // scroll insets.
  EXPECT_EQ(root->view()->backgroundColor(), ui::Color(242 / 255.0, 242 / 255.0, 242 / 255.0));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(root->automaticallyAdjustsScrollViewInsets());

  // The pushed screen's appearance switches each of these back on.
  kits::KeyboardManager::sharedManager().setEnable(false);
  kits::KeyboardManager::sharedManager().setEnableAutoToolbar(false);
  ui::Application::sharedApplication().setStatusBarHidden(true);
  auto pushed = std::make_shared<PlainScreen>("详情", true);
  navigation->pushViewController(pushed, true);
  tvltest::settle(*clock, kTransition);
  EXPECT_TRUE(kits::KeyboardManager::sharedManager().isEnabled());
  EXPECT_TRUE(kits::KeyboardManager::sharedManager().isEnableAutoToolbar());
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());

  // Only a full-screen screen hides the status bar.
  auto fat = std::make_shared<PlainScreen>("视频", true);
  // Only a screen marked full-screen hides the status bar, and popping it shows the status bar
  // again.
  fat->setIsFullScreenFat(true);
  navigation->pushViewController(fat, false);
  tvltest::settle(*clock, kTransition);
  EXPECT_TRUE(ui::Application::sharedApplication().isStatusBarHidden());
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock, kTransition);
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
}

TEST_F(BaseScreenTest, ReleaseWritesItsLineAndDropsItsObservers) {
  // Held weakly, so the screen's release can be checked once the stack lets go of it.
  std::weak_ptr<PlainScreen> gone;
  {
    auto pushed = std::make_shared<PlainScreen>("详情", true);
    gone = pushed;
    base::NotificationCenter::defaultCenter().addObserver(pushed, &PlainScreen::heard,
                                                          KTVLLoginStatusChangeNotification);
    navigation->pushViewController(pushed, false);
    tvltest::settle(*clock, kTransition);
    base::NotificationCenter::defaultCenter().postNotificationName(
        KTVLLoginStatusChangeNotification);
    EXPECT_EQ(pushed->notifications, 1);
    ui::driving::tapView(pushed->superNavBarView()->leftButton());
    EXPECT_EQ(pushed->backTaps, 1);
  }
  // Settling after the scope ends lets the animated pop finish and the stack drop its last hold on
  // the screen.
  tvltest::settle(*clock, kTransition);
  EXPECT_TRUE(gone.expired());
  // Posting after the release must not reach the freed screen.
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);

  std::ifstream log(tvltest::home() + "/log/system.log");
  std::stringstream text;
  text << log.rdbuf();
  // The screen writes a line with its type name in viewDidLoad and another when it is freed; the
  // name includes its anonymous namespace.
  EXPECT_NE(text.str().find("++++++(anonymous namespace)::PlainScreen viewDidLoad ++++++"),
            std::string::npos);
  EXPECT_NE(text.str().find("======(anonymous namespace)::PlainScreen dealloc ======"),
            std::string::npos);
}

TEST_F(BaseScreenTest, ExceptionViewSitsUnderTheBarAndAboveTheTabBar) {
  root->showExceptionViewType(3, nullptr);
  const auto& exception = root->exceptionView();
  EXPECT_EQ(exception->superview(), root->view());
  // The view sits under the 64-point bar and above the 49-point tab bar: 667 - 64 - 49 = 554.
  EXPECT_EQ(exception->frame(), ui::Rect(0, 64, 375, 554));
  EXPECT_TRUE(exception->handleBtn()->isHidden());  // no callback, no button

  auto pushed = std::make_shared<PlainScreen>("详情", true);
  navigation->pushViewController(pushed, false);
  tvltest::settle(*clock, kTransition);
  int retries = 0;
  pushed->showExceptionViewType(2, [&] { ++retries; });
  // The pushed screen hides the tab bar, so the view runs to the bottom: 667 - 64 = 603.
  EXPECT_EQ(pushed->exceptionView()->frame(), ui::Rect(0, 64, 375, 603));
  EXPECT_FALSE(pushed->exceptionView()->handleBtn()->isHidden());
  ui::driving::tapView(pushed->exceptionView()->handleBtn());
  EXPECT_EQ(retries, 1);

  // Hiding takes the view off its parent, hides it and drops its callback.
  pushed->hiddenExceptionView();
  EXPECT_EQ(pushed->exceptionView()->superview(), nullptr);
  EXPECT_TRUE(pushed->exceptionView()->isHidden());
  EXPECT_FALSE(pushed->exceptionView()->handle());
  // The three-argument form puts the view on the given parent instead of the screen's own view.
  pushed->showExceptionViewType(1, pushed->superNavBarView(), nullptr);  // another parent
  EXPECT_EQ(pushed->exceptionView()->superview(), pushed->superNavBarView());
}

TEST_F(BaseScreenTest, BackSwipeIsOffAtTheRootAndDuringAPush) {
  // The swipe is off at the root, and the root screen is also the recognizer's delegate.
  EXPECT_FALSE(backSwipeOn());
  EXPECT_TRUE(root->isRootViewController());
  EXPECT_EQ(navigation->interactivePopGestureRecognizer()->delegate(), root);

  auto pushed = std::make_shared<PlainScreen>("详情", true);
  navigation->pushViewController(pushed, true);
  EXPECT_FALSE(backSwipeOn());
  // Halfway through the slide the swipe stays off; it is turned on only once the pushed screen has
  // appeared.
  clock->advance(NavigationController::kTransitionDuration / 2);
  base::RunLoop::main().runPending();
  EXPECT_FALSE(backSwipeOn());  // still sliding
  tvltest::settle(*clock, kTransition);
  EXPECT_TRUE(pushed->isAppeared());
  EXPECT_TRUE(backSwipeOn());
  EXPECT_FALSE(pushed->isRootViewController());
  EXPECT_TRUE(pushed->isFirstResponderController());
  // The top screen becomes the recognizer's delegate.
  EXPECT_EQ(navigation->interactivePopGestureRecognizer()->delegate(), pushed);

  // The swipe pops back to the root, where the swipe turns off again.
  swipeBack();
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_FALSE(backSwipeOn());
  swipeBack();  // nothing to pop, nothing happens
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_TRUE(root->isAppeared());
}

// The spare back button: its picture inset 20, 10, 10, 10 in 53 by 63 points, a tap on the
// bar of the screen calling its action.
TEST_F(BaseScreenTest, TheSpareBackButtonShowsItsPictureAndCallsItsAction) {
  auto button = TVLBaseViewController::getBackBtnAddTarget(root, &PlainScreen::back);
  // The insets leave a 33 by 33 area for the picture: 53 - 10 - 10 wide and 63 - 20 - 10 high.
  EXPECT_EQ(button->frame().size, (ui::Size{53, 63}));
  EXPECT_EQ(button->imageEdgeInsets(), (ui::EdgeInsets{20, 10, 10, 10}));
  ASSERT_NE(button->imageForState(ui::ControlStateNormal), nullptr);
  auto pushed = std::make_shared<PlainScreen>("详情");
  navigation->pushViewController(pushed, false);
  tvltest::settle(*clock);
  // A fresh button for the pushed screen. Tapping it runs back, which pops to the root.
  auto spare = TVLBaseViewController::getBackBtnAddTarget(pushed, &PlainScreen::back);
  pushed->view()->addSubview(spare);
  ASSERT_TRUE(ui::driving::tapOnScreen(spare));
  tvltest::settle(*clock);
  EXPECT_EQ(pushed->backTaps, 1);
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(BaseScreenTest, TheRootRefusesTheSwipeEvenWhenSwitchedOn) {
  auto recognizer = navigation->interactivePopGestureRecognizer();
  // The root refuses to start the pop swipe whatever the recognizer's flag says.
  EXPECT_EQ(root->gestureRecognizerShouldBegin(recognizer), false);
  auto edge = std::make_shared<ui::ScreenEdgePanGestureRecognizer>();
  auto pan = std::make_shared<ui::PanGestureRecognizer>();
  // The pop swipe may run alongside another pan, and must wait for another edge pan to fail, but
  // not for a plain pan.
  EXPECT_EQ(root->shouldRecognizeSimultaneouslyWithGestureRecognizer(recognizer, pan), true);
  EXPECT_EQ(root->shouldBeRequiredToFailByGestureRecognizer(recognizer, edge), true);
  EXPECT_EQ(root->shouldBeRequiredToFailByGestureRecognizer(recognizer, pan), false);
  // The stack is portrait only and never rotates.
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::InterfaceOrientationMaskPortrait);
  EXPECT_FALSE(navigation->shouldAutorotate());
  EXPECT_FALSE(navigation->shouldAutorotateToInterfaceOrientation(3));
}

TEST(BackSwipeRuleTest, PlainNavigationControllersFollowTheRuleToo) {
  // Hooks the kit's own controllers, so a plain navigation stack of kit screens follows the same
  // rule.
  installBackSwipeHooks();
  auto clock = base::testing::installManualClock();
  auto list = std::make_shared<ui::ViewController>();  // a kit screen, not a base screen
  auto navigation = std::make_shared<ui::NavigationController>(list);
  auto window = std::make_shared<ui::Window>();
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  auto recognizer = navigation->interactivePopGestureRecognizer();
  // Switched off by hand here; the push must turn it back on once the new screen has appeared, not
  // during the slide.
  recognizer->setEnabled(false);

  auto conversation = std::make_shared<ui::ViewController>();
  navigation->pushViewController(conversation, true);
  EXPECT_FALSE(recognizer->isEnabled());
  clock->advance(NavigationController::kTransitionDuration + 0.01);
  base::RunLoop::main().runPending();
  EXPECT_TRUE(conversation->isAppeared());
  EXPECT_TRUE(recognizer->isEnabled());
}

// --- Pictures ---

TEST_F(BaseScreenTest, RendersTheScreenAndEachExceptionType) {
  const ui::Color page(242 / 255.0, 242 / 255.0, 242 / 255.0);
  const ui::Color barGrey(40 / 255.0, 40 / 255.0, 40 / 255.0);
  // A colour counts as white when every channel is above 0.9, and as dark when the channels sum to
  // less than 1.5.
  auto isWhite = [](const ui::Color& c) {
    return c.red() > 0.9 && c.green() > 0.9 && c.blue() > 0.9;
  };
  auto isDark = [](const ui::Color& c) { return c.red() + c.green() + c.blue() < 1.5; };
  auto pushed = std::make_shared<PlainScreen>("编辑资料", true);
  navigation->pushViewController(pushed, false);
  tvltest::settle(*clock, kTransition);
  // Makes sure the view exists before the label is added to it.
  pushed->loadViewIfNeeded();
  auto label = std::make_shared<ui::Label>(ui::Rect(20, 84, 335, 40));
  label->setText("基础页面：自己的导航栏，灰色背景");
  pushed->view()->addSubview(label);
  {
    // The screen's own grey bar with its white title over the grey page, no tab bar.
    auto picture = ui::Renderer::renderView(*window);
    ASSERT_NE(picture, nullptr);
    const auto& bar = pushed->superNavBarView();
    EXPECT_EQ(tvltest::frameIn(*bar, *window), ui::Rect(0, 0, 375, 64));
    EXPECT_EQ(bar->titleLabel()->text(), "编辑资料");
    EXPECT_TRUE(tvltest::showsIn(*picture, tvltest::frameIn(*bar->titleLabel(), *window), isWhite));
    // The bar's top right corner, where there is no right button, shows the bar's grey.
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {360, 10}), barGrey));
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {187, 400}), page));
    // A tab bar would sit at y 660, but the pushed screen hides it, so the page colour shows
    // there.
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {187, 660}), page)) << "a tab bar";
    EXPECT_TRUE(tvltest::showsIn(*picture, tvltest::frameIn(*label, *window), isDark));
    ASSERT_TRUE(tvltest::writePicture(*window, "base_screen"));
  }

  // Back at the root, where the tab bar shows, which gives the 554-point frame expected below.
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock, kTransition);
  // The picture over the message in grey over the grey button with its title in white, on a
  // white page under the bar; with no callback, no button.
  const ui::Color white = ui::Color::whiteColor();
  auto expectShown = [&](const std::string& message, const std::string& button,
                         const std::string& name) {
    SCOPED_TRACE(name);
    auto picture = ui::Renderer::renderView(*window);
    ASSERT_NE(picture, nullptr);
    const auto& exception = root->exceptionView();
    ui::Rect area = tvltest::frameIn(*exception, *window);
    ui::Rect image = tvltest::frameIn(*exception->exceptionImagV(), *window);
    ui::Rect text = tvltest::frameIn(*exception->zhuTishiLable(), *window);
    EXPECT_EQ(area, ui::Rect(0, 64, 375, 554));
    EXPECT_NE(exception->exceptionImagV()->image(), nullptr);
    EXPECT_TRUE(area.contains(image));
    EXPECT_LE(image.maxY(), text.minY());
    EXPECT_EQ(exception->zhuTishiLable()->text(), message);
    EXPECT_TRUE(tvltest::showsIn(*picture, text, isDark)) << "no message drawn";
    // Five points in from the left, at the view's middle, is the white page.
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, {5, area.midY()}), white));
    const auto& handle = exception->handleBtn();
    ui::Rect shown = tvltest::frameIn(*handle, *window);
    // Five points inside the button's left edge: grey when there is a button, page white when
    // there is none.
    ui::Point edge{shown.minX() + 5, shown.midY()};
    if (button.empty()) {
      EXPECT_TRUE(handle->isHidden());
      EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, edge), white));
    } else {
      EXPECT_FALSE(handle->isHidden());
      EXPECT_EQ(handle->currentTitle(), button);
      EXPECT_TRUE(area.contains(shown));
      EXPECT_LE(text.maxY(), shown.minY());
      EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*picture, edge), barGrey));
      EXPECT_TRUE(tvltest::showsIn(*picture, shown, isWhite)) << "no title drawn";
    }
    ASSERT_TRUE(tvltest::writePicture(*window, name));
  };
  // Signed out: the account types ask to sign in.
  const char* kCalm = "清风徐来，水波不兴";
  // Indexed by type minus 1. Types 4, 6 and 7 ask the user to sign in and types 8 to 10 to
  // activate, all with the same message.
  const std::pair<const char*, const char*> shownByType[] = {
      {"网络已断开，无法加载资源", "刷新试试"},
      {"好像失败了，要不要再试一次？", "再试一次"},
      {"抱歉，没有找到任何资源", "再试一次"},
      {kCalm, "点击登录"},
      {"没有找到活动哦", "再试一次"},
      {kCalm, "点击登录"},
      {kCalm, "点击登录"},
      {kCalm, "点击激活"},
      {kCalm, "点击激活"},
      {kCalm, "点击激活"},
  };
  for (unsigned long type = 1; type <= 10; ++type) {
    // An empty callback still counts as a callback, so the button shows.
    root->showExceptionViewType(type, [] {});
    const auto& [message, button] = shownByType[type - 1];
    expectShown(message, button, "base_screen_exception_" + std::to_string(type));
  }
  // With no callback, the same type shows no button.
  root->showExceptionViewType(3, nullptr);
  expectShown("抱歉，没有找到任何资源", "", "base_screen_exception_no_button");
}

}  // namespace

TEST(BaseScreenThreadDeathTest, AScreenTouchedFromAnotherThreadAborts) {
#if TVL_THREAD_CHECKS
  // The threadsafe style runs the death statement in a fresh run of the test program instead of
  // forking the current one, which already has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    std::function<void(const std::shared_ptr<PlainScreen>&)> touch;
  };
  const Case cases[] = {
      {"its view loaded", [](const auto& screen) { screen->view(); }},
      {"a notification heard",
       [](const auto&) {
         // A post from the other thread reaches the screen's observer on that thread.
         base::NotificationCenter::defaultCenter().postNotificationName("BaseScreenThreadTest");
       }},
      {"its back action", [](const auto& screen) { screen->backAction(); }},
  };
  // Each case gets a fresh screen and observer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = std::make_shared<PlainScreen>();
    base::NotificationCenter::defaultCenter().addObserver(screen, &PlainScreen::heard,
                                                          "BaseScreenThreadTest");
    // The touch runs on a new thread and must abort with the off-main-thread message.
    EXPECT_DEATH(std::thread([&] { c.touch(screen); }).join(), "called off the main thread");
  }
#else
  // Without thread checks nothing would abort, so the test is skipped.
  GTEST_SKIP() << "thread checks are compiled in the sanitizer build only";
#endif
}
