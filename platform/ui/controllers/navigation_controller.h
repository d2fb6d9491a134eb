// A navigation controller: a stack of view controllers of which the top one is shown, pushed
// and popped (sliding sideways over kTransitionDuration when animated), with a navigation bar
// at the top and an interactive pop gesture (a swipe from the left edge pops the top).
//
// Life cycle: while the navigation controller is on screen, a push or pop makes the leaving
// controller disappear and the coming one appear (will-calls at once, did-calls when the
// slide ends), then tells the delegate; the controllers taken off the stack leave it as
// children at the end. Off screen, only the stack changes. A push or pop while a transition
// slides ends that transition first.
//
// The process-wide push hooks (addPushHook) run first in every pushViewController, for every
// navigation controller; the application uses them, with the view controllers' did-appear
// hooks, to switch the back-swipe off during pushes. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"

namespace ui {

class NavigationController;

// Both operations are optional.
class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(
      const std::shared_ptr<NavigationController>& navigationController,
      const std::shared_ptr<ViewController>& viewController, bool animated) {}
  virtual void didShowViewController(
      const std::shared_ptr<NavigationController>& navigationController,
      const std::shared_ptr<ViewController>& viewController, bool animated) {}
};

class NavigationController : public ViewController {
 public:
  static constexpr double kTransitionDuration = 0.35;

  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
  ~NavigationController() override;

  // Pushing a controller already on the stack is refused (and logged).
  virtual void pushViewController(const std::shared_ptr<ViewController>& viewController,
                                  bool animated);
  // The popped controller; null at the root.
  virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // Pops everything above `viewController`; returns what was popped (bottom first). Empty when
  // it is not on the stack or already on top.
  virtual std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& viewController, bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(
      bool animated);

  // The stack, root first.
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);
  std::shared_ptr<ViewController> topViewController() const;
  // The controller presented by the top one, else the top one.
  std::shared_ptr<ViewController> visibleViewController() const;

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  std::shared_ptr<NavigationBar> navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // The back swipe from the left edge: enabled by default; its delegate is settable. It does
  // not begin at the root or while a transition slides.
  std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer();

  // True while a controller above the root hides the tab bar (hidesBottomBarWhenPushed).
  bool hidesBottomBar() const;

  // --- Process-wide hooks, run at the start of every push (before anything moves).
  using PushHook = std::function<void(NavigationController& navigationController,
                                      ViewController& pushed, bool animated)>;
  static int addPushHook(PushHook hook);
  static void removePushHook(int id);

  void loadView() override;
  void viewDidLayoutSubviews() override;
  std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override;
  std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const override;

 protected:
  std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const override;
  void appearanceTransitionWillBegin(bool appearing, bool animated) override;
  void appearanceTransitionDidEnd(bool appeared) override;

 private:
  struct Transition;
  class ContainerView;

  // Moves from `from` to `to` (the new top); `removed` leave the parent and `added` join it at
  // the end.
  void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                  bool animated, bool forward, std::vector<std::shared_ptr<ViewController>> removed,
                  std::vector<std::shared_ptr<ViewController>> added);
  void finishTransitionNow();
  bool isTransitioning() const { return pending_ != nullptr; }
  void install(const std::shared_ptr<ViewController>& controller, size_t index);
  void updateBar();
  Rect contentFrame() const;
  void interactivePop(const std::shared_ptr<GestureRecognizer>& recognizer);
  std::shared_ptr<NavigationController> sharedNavigation();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<View> content_;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
  bool barHidden_ = false;
  std::shared_ptr<Transition> pending_;
};

}  // namespace ui
