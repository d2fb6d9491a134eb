// The base of every screen of the application's own. It gives each screen the same frame:
//   - a grey 242/255 background and the screen's own 64-point bar (createNavBarViewTitle) in
//     place of the navigation controller's, which is hidden while the screen shows;
//   - the keyboard manager on (with its toolbar) and the status bar shown;
//   - a full-page exception view for empty and error states, under the bar;
//   - the back swipe: the screen on top is the swipe's delegate and refuses it at the root of
//     its stack (with the process-wide rule, UIViewController+MethodSwizzling.h);
//   - the HUD, toast and result helpers (UIViewControllerHUD);
//   - console lines when the view loads and when the screen is released, and on release every
//     notification observer registered with the screen as target removed;
//   - the main-thread check (sanitizer build) in its life cycle, its manager getter and its
//     notifications, with the typed self (TVLScreenMixin, which screens that cannot derive from
//     this one take alone).
// How a screen derives from it is shown in docs/architecture.md ("Writing a screen").
// Created with std::make_shared. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/base/main_thread.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/screen/TVLScreenMixin.h"
#include "tvl_ios/ui/controls/SBButton.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

// A bar title: a text, or a view shown in the title's place.
using TVLNavTitle = std::variant<std::string, std::shared_ptr<ui::View>>;

class TVLBaseViewController : public ui::ViewController,
                              public kits::ProgressHUDDelegate,
                              public ui::GestureRecognizerDelegate,
                              public UIViewControllerHUD,
                              public TVLScreenMixin {
 public:
  TVLBaseViewController();
  ~TVLBaseViewController() override;

  // Screens lay scroll views out themselves (insets are never adjusted for them).
  void foreverFullScreenFit();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- The own bar.
  // Builds the bar into `superView` (the screen's view when null) and keeps it as
  // superNavBarView(). A left title (may be "": the back arrow alone) makes the left button, a
  // right title the right button; their taps call `leftAction` / `rightAction`, member
  // functions of the screen's class (taking nothing or the button), or nullptr.
  template <class LeftAction = std::nullptr_t, class RightAction = std::nullptr_t>
  void createNavBarViewTitle(const TVLNavTitle& title, const std::optional<std::string>& leftTitle,
                             const std::optional<std::string>& rightTitle,
                             LeftAction leftAction = nullptr, RightAction rightAction = nullptr,
                             const std::shared_ptr<ui::View>& superView = nullptr) {
    buildNavBar(title, leftTitle, rightTitle, superView);
    connect(superNavBarView_->leftButton(), screenAs<LeftAction>(), leftAction);
    connect(superNavBarView_->rightButton(), screenAs<RightAction>(), rightAction);
  }
  // The same with another target for the actions.
  template <class Target, class LeftAction, class RightAction>
  void createNavBarViewTitle(const TVLNavTitle& title, const std::optional<std::string>& leftTitle,
                             const std::optional<std::string>& rightTitle,
                             const std::shared_ptr<Target>& target, LeftAction leftAction,
                             RightAction rightAction, const std::shared_ptr<ui::View>& superView) {
    buildNavBar(title, leftTitle, rightTitle, superView);
    connect(superNavBarView_->leftButton(), target, leftAction);
    connect(superNavBarView_->rightButton(), target, rightAction);
  }
  // Null until createNavBarViewTitle.
  const std::shared_ptr<TVLBaseNavigationBarView>& superNavBarView() const {
    return superNavBarView_;
  }
  // For each non-empty name: the bar button's image when it has no title, else its background
  // image.
  void setNavBarViewLeftBtnImageName(const std::string& leftImageName,
                                     const std::string& rightImageName);
  // Replaces the target's tap actions on the bar buttons by the given ones (nullptr: that
  // button is left alone).
  template <class Target, class LeftAction, class RightAction>
  void setNavBarViewTarget(const std::shared_ptr<Target>& target, LeftAction leftAction,
                           RightAction rightAction) {
    if (!superNavBarView_) return;
    replace(superNavBarView_->leftButton(), target, leftAction);
    replace(superNavBarView_->rightButton(), target, rightAction);
  }
  // The bar in red 232/255, 72/255, 75/255, without its line.
  void setSectondVcNavBar();
  // A spare back button, 53 by 63, showing "qianggou_back_btn_new" inset 20 (top), 10, 10, 10;
  // its taps call `action` on `target`.
  template <class Target, class Action>
  static std::shared_ptr<ui::Button> getBackBtnAddTarget(const std::shared_ptr<Target>& target,
                                                         Action action) {
    auto button =
        SBButton::getWithFrame(ui::Rect(0, 0, 53, 63), target, action,
                               ui::Image::imageNamed("qianggou_back_btn_new.png"), nullptr);
    button->setImageEdgeInsets(ui::EdgeInsets{20, 10, 10, 10});
    return button;
  }

  // --- The exception view.
  // Made on first use with a zero frame and kept for the screen's life.
  const std::shared_ptr<TVLExceptionView>& exceptionView();
  // Shows the exception view of `type` under the bar in `view` (the screen's view), down to
  // the bottom when the screen hides the tab bar, else above it. The button shows only with a
  // `handle`.
  void showExceptionViewType(unsigned long type, std::function<void()> handle);
  void showExceptionViewType(unsigned long type, const std::shared_ptr<ui::View>& view,
                             std::function<void()> handle);
  // Hides it, drops its handle and takes it out of its view.
  void hiddenExceptionView();

  // --- Place in the navigation stack.
  bool isRootViewController() const;
  // The top of the stack.
  bool isFirstResponderController() const;

  // --- The back swipe's delegate.
  std::optional<bool> gestureRecognizerShouldBegin(
      const std::shared_ptr<ui::GestureRecognizer>& gestureRecognizer) override;
  std::optional<bool> shouldRecognizeSimultaneouslyWithGestureRecognizer(
      const std::shared_ptr<ui::GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<ui::GestureRecognizer>& other) override;
  std::optional<bool> shouldBeRequiredToFailByGestureRecognizer(
      const std::shared_ptr<ui::GestureRecognizer>& gestureRecognizer,
      const std::shared_ptr<ui::GestureRecognizer>& other) override;

  // --- What every screen repeats: selfAs and screenManager (TVLScreenMixin), and
  // the plain back action: pops the screen, or dismisses the presented stack whose root it is.
  // Bar buttons name it
  // (&TVLBaseViewController::backAction); a screen that does more overrides it.
  virtual void backAction();

  // --- The status bar.
  // Hides it (without animation) when `isShow` and isFullScreenFat(); shows it otherwise.
  void stateBarIsShow(bool isShow);
  bool isFullScreenFat() const { return isFullScreenFat_; }
  void setIsFullScreenFat(bool fat) { isFullScreenFat_ = fat; }

 protected:
  // The screen's class name, as the console lines show it.
  const std::string& className() const { return className_; }

 private:
  template <class M>
  struct MemberClass {
    using type = TVLBaseViewController;
  };
  template <class F, class C>
  struct MemberClass<F C::*> {
    using type = C;
  };
  // This screen as the class that declares `Action`.
  template <class Action>
  std::shared_ptr<typename MemberClass<Action>::type> screenAs() {
    return std::dynamic_pointer_cast<typename MemberClass<Action>::type>(sharedController());
  }
  template <class Target, class Action>
  static void connect(const std::shared_ptr<ui::Button>& button,
                      const std::shared_ptr<Target>& target, Action action) {
    if constexpr (!std::is_null_pointer_v<Action>) {
      if (button && target) button->addTarget(target, action, ui::ControlEventTouchUpInside);
    }
  }
  template <class Target, class Action>
  static void replace(const std::shared_ptr<ui::Button>& button,
                      const std::shared_ptr<Target>& target, Action action) {
    if constexpr (!std::is_null_pointer_v<Action>) {
      if (!button) return;
      button->removeTarget(target, ui::ControlEventTouchUpInside);
      connect(button, target, action);
    }
  }

  void buildNavBar(const TVLNavTitle& title, const std::optional<std::string>& leftTitle,
                   const std::optional<std::string>& rightTitle,
                   const std::shared_ptr<ui::View>& superView);
  // Makes the screen (or nobody) the navigation controller's back-swipe delegate.
  void takeBackSwipe(bool take);
  // Remembers the screen's class and address once it is fully made.
  void noteIdentity();

  std::shared_ptr<TVLBaseNavigationBarView> superNavBarView_;
  std::shared_ptr<TVLExceptionView> exceptionView_;
  bool isFullScreenFat_ = false;
  std::string className_ = "TVLBaseViewController";
  const void* identity_ = nullptr;
};
