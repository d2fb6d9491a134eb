/*
 * Runs the base screen's life cycle and helpers. viewDidLoad and viewDidAppear make the screen the
 * back-swipe delegate, and viewWillDisappear clears it, so the delegate calls reach the screen
 * that is showing. The own bar and the exception view live in members; the exception view is made
 * on first use. The destructor removes observers registered under the screen's this pointer and
 * also under the most-derived address that noteIdentity recorded.
 */
#include "tvl_ios/screen/TVLBaseViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/main_thread.h"
#include "platform/base/notification_center.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"
#include "tvl_ios/screen/UIViewController+MethodSwizzling.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// The tab bar's height, which the exception view leaves free on screens that show it.

std::string demangled(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails or yields null; std::free accepts the
  // null buffer in that case.
  std::string result = status == 0 && readable ? readable : name;
  std::free(readable);
  return result;
}

}  // namespace

TVLBaseViewController::TVLBaseViewController() {
  installBackSwipeHooks();
  foreverFullScreenFit();
}

TVLBaseViewController::~TVLBaseViewController() {
  base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
  center.removeObserver(this);
  // Under multiple inheritance identity_ can differ from this, so observers registered under it
  // are removed too; it is skipped when unset or equal to this.
  if (identity_ && identity_ != this) center.removeObserver(identity_);
  base::logLine(base::LogLevel::kInfo, base::format("\n======%@ dealloc ======\n", className_));
}

void TVLBaseViewController::noteIdentity() {
  // Only the first call records anything. Calls come from viewDidLoad and viewWillAppear, after
  // construction, so typeid and dynamic_cast see the most-derived class.
  if (identity_) return;
  identity_ = dynamic_cast<const void*>(this);
  className_ = demangled(typeid(*this).name());
}

void TVLBaseViewController::foreverFullScreenFit() {
  setAutomaticallyAdjustsScrollViewInsets(false);
}

void TVLBaseViewController::viewDidLoad() {
  TVL_ASSERT_MAIN_THREAD();
  ui::ViewController::viewDidLoad();
  noteIdentity();
  foreverFullScreenFit();
  view()->setBackgroundColor(ui::Color(242 / 255.0, 242 / 255.0, 242 / 255.0));
  takeBackSwipe(true);
  base::logLine(base::LogLevel::kInfo, base::format("\n++++++%@ viewDidLoad ++++++\n", className_));
}

void TVLBaseViewController::viewWillAppear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ui::ViewController::viewWillAppear(animated);
  noteIdentity();
  // Hidden without animation on every appearance, since the screen draws its own bar in its place.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnable(true);
  keyboard.setEnableAutoToolbar(true);
  stateBarIsShow(true);
}

void TVLBaseViewController::viewDidAppear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ui::ViewController::viewDidAppear(animated);
  takeBackSwipe(true);
}

void TVLBaseViewController::viewWillDisappear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  // stateBarIsShow(false) always shows the status bar, so a full-screen screen restores it before
  // the next screen appears.
  stateBarIsShow(false);
  ui::ViewController::viewWillDisappear(animated);
  takeBackSwipe(false);
}

void TVLBaseViewController::takeBackSwipe(bool take) {
  std::shared_ptr<ui::NavigationController> navigation = navigationController();
  if (!navigation) return;
  // Left empty when `take` is false, which clears the delegate.
  std::weak_ptr<ui::GestureRecognizerDelegate> delegate;
  if (take) {
    delegate = std::dynamic_pointer_cast<TVLBaseViewController>(sharedController());
  }
  navigation->interactivePopGestureRecognizer()->setDelegate(delegate);
}

// --- The own bar ---

void TVLBaseViewController::buildNavBar(const TVLNavTitle& title,
                                        const std::optional<std::string>& leftTitle,
                                        const std::optional<std::string>& rightTitle,
                                        const std::shared_ptr<ui::View>& superView) {
  // Each call makes a new bar and replaces the member; an earlier bar stays in whatever view held
  // it.
  superNavBarView_ = std::make_shared<TVLBaseNavigationBarView>("");
  // A string goes to the label-text setNavTitle and a view goes to the custom-title one.
  std::visit([this](const auto& t) { superNavBarView_->setNavTitle(t); }, title);
  if (leftTitle) superNavBarView_->createLeftButtonWithTitle(*leftTitle);
  if (rightTitle) superNavBarView_->createRightButtonWithTitle(*rightTitle);
  (superView ? superView : view())->addSubview(superNavBarView_);
}

void TVLBaseViewController::setNavBarViewLeftBtnImageName(const std::string& leftImageName,
                                                          const std::string& rightImageName) {
  if (!superNavBarView_) return;
  auto apply = [](const std::shared_ptr<ui::Button>& button, const std::string& name) {
    // A missing button or an empty name leaves that button unchanged.
    if (!button || name.empty()) return;
    std::shared_ptr<ui::Image> image = ui::Image::imageNamed(name);
    std::optional<std::string> title = button->titleForState(ui::ControlStateNormal);
    // Without a normal-state title the image is the button's image; with one it goes behind the
    // text as the background.
    if (!title || title->empty()) {
      button->setImage(image, ui::ControlStateNormal);
    } else {
      button->setBackgroundImage(image, ui::ControlStateNormal);
    }
  };
  apply(superNavBarView_->leftButton(), leftImageName);
  apply(superNavBarView_->rightButton(), rightImageName);
}

void TVLBaseViewController::setSectondVcNavBar() {
  if (!superNavBarView_) return;
  superNavBarView_->setBackgroundColor(ui::Color(232 / 255.0, 72 / 255.0, 75 / 255.0));
  // The bar leaves its line slot null, so this hides something only if a line was put there.
  if (superNavBarView_->line()) superNavBarView_->line()->setHidden(true);
}

// --- The exception view ---

const std::shared_ptr<TVLExceptionView>& TVLBaseViewController::exceptionView() {
  if (!exceptionView_) exceptionView_ = std::make_shared<TVLExceptionView>(ui::Rect());
  return exceptionView_;
}

void TVLBaseViewController::showExceptionViewType(unsigned long type,
                                                  std::function<void()> handle) {
  showExceptionViewType(type, view(), std::move(handle));
}

void TVLBaseViewController::showExceptionViewType(unsigned long type,
                                                  const std::shared_ptr<ui::View>& inView,
                                                  std::function<void()> handle) {
  const std::shared_ptr<TVLExceptionView>& exception = exceptionView();
  exception->setExceptionViewType(type);
  double screenHeight = ui::Screen::mainScreen().bounds().height();
  double top = TVLBaseNavigationBarView::kHeight;
  // The view starts below the 64-point bar: on an 812-point screen it is 748 high when the bottom
  // bar is hidden, else 748 minus kTVLTabBarHeight.
  double height =
      hidesBottomBarWhenPushed() ? screenHeight - top : screenHeight - top - kTVLTabBarHeight;
  // The width follows the screen's own view even when `inView` is another view.
  exception->setFrame(ui::Rect(0, top, view()->bounds().width(), height));
  exception->setHidden(false);
  // With a null `inView` the view is set up but not added anywhere.
  if (inView) inView->addSubview(exception);
  // Read before `handle` is moved: the button is hidden when no handle is given.
  exception->handleBtn()->setHidden(!handle);
  exception->setHandle(std::move(handle));
}

void TVLBaseViewController::hiddenExceptionView() {
  if (!exceptionView_) return;
  exceptionView_->setHidden(true);
  // Dropping the handle releases whatever the closure captured.
  exceptionView_->setHandle(nullptr);
  exceptionView_->removeFromSuperview();
}

// --- Place in the stack and the back swipe ---

void TVLBaseViewController::backAction() {
  TVL_ASSERT_MAIN_THREAD();
  // Dismiss only when this screen is the root of a presented stack; otherwise pop from its
  // navigation controller, if it has one.
  if (isRootViewController() && presentingViewController()) {
    dismissViewControllerAnimated(true);
  } else if (auto navigation = navigationController()) {
    navigation->popViewControllerAnimated(true);
  }
}

bool TVLBaseViewController::isRootViewController() const {
  std::shared_ptr<ui::NavigationController> navigation = navigationController();
  // Compares raw addresses with this, so no shared_ptr to the screen is needed.
  return navigation && !navigation->viewControllers().empty() &&
         navigation->viewControllers().front().get() == this;
}

bool TVLBaseViewController::isFirstResponderController() const {
  std::shared_ptr<ui::NavigationController> navigation = navigationController();
  return navigation && !navigation->viewControllers().empty() &&
         navigation->viewControllers().back().get() == this;
}

std::optional<bool> TVLBaseViewController::gestureRecognizerShouldBegin(
    const std::shared_ptr<ui::GestureRecognizer>&) {
  // The swipe cannot begin at the root, where there is nothing to pop back to.
  return !isRootViewController();
}

std::optional<bool> TVLBaseViewController::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    const std::shared_ptr<ui::GestureRecognizer>&, const std::shared_ptr<ui::GestureRecognizer>&) {
  return true;
}

std::optional<bool> TVLBaseViewController::shouldBeRequiredToFailByGestureRecognizer(
    const std::shared_ptr<ui::GestureRecognizer>&,
    const std::shared_ptr<ui::GestureRecognizer>& other) {
  // Screen-edge pans must wait for the back swipe to fail; other gestures are not held back by it.
  return std::dynamic_pointer_cast<ui::ScreenEdgePanGestureRecognizer>(other) != nullptr;
}

// --- The status bar ---

void TVLBaseViewController::stateBarIsShow(bool isShow) {
  // Hidden only when both are true: `isShow` true with isFullScreenFat_ false still shows it.
  ui::Application::sharedApplication().setStatusBarHidden(isShow && isFullScreenFat_);
}
