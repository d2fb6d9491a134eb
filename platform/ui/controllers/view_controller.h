// A view controller: owns one screen's view (loaded on first access), hears its life cycle,
// contains child controllers, and presents other controllers modally.
//
// Life cycle: view() loads the view (loadView, then viewDidLoad) the first time it is asked
// for. A controller appears (viewWillAppear, then viewDidAppear) and disappears
// (viewWillDisappear, viewDidDisappear) as its view comes onto and leaves the screen:
//   - containers (navigation, tab bar, presentation) drive the calls of the controllers they
//     show, with the animation's timing: "will" before the views move, "did" once the
//     transition has ended;
//   - any other controller follows its view: it appears when its view enters a visible
//     window (with no parent, or a parent already on screen) and disappears when it leaves.
// A controller forwards its own calls to those children whose views are inside its view.
// Destroying the controller ends its life (the destructor is the last step).
//
// Ownership: created with std::make_shared; a parent holds its children, a presenting
// controller the one it presents; the way back (parent, presenting) is weak. The view holds
// its controller weakly, as its owner. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controllers/status_bar.h"
#include "platform/ui/views/installed_hooks.h"
#include "platform/ui/views/view.h"

namespace ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

enum class ModalPresentationStyle {
  FullScreen,
  PageSheet,
  FormSheet,
  CurrentContext,
  Custom,
  OverFullScreen,
  OverCurrentContext,
};
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

using InterfaceOrientationMask = unsigned;
enum : InterfaceOrientationMask {
  InterfaceOrientationMaskPortrait = 1 << 1,
  InterfaceOrientationMaskLandscapeLeft = 1 << 4,
  InterfaceOrientationMaskLandscapeRight = 1 << 3,
  InterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
  InterfaceOrientationMaskAll = 0x1E,
};

class ViewController : public ViewOwner {
 public:
  // Seconds a modal presentation or dismissal takes when animated.
  static constexpr double kPresentationDuration = 0.4;

  ViewController();
  ~ViewController() override;

  // --- The view.
  // Loads the view on first access. REQUIRES: the controller is owned by a std::shared_ptr.
  std::shared_ptr<View> view();
  std::shared_ptr<View> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Replaces the view (null unloads it; the next access loads again).
  void setView(std::shared_ptr<View> view);
  // Makes the view and sets it with setView. Default: a plain view of the screen's bounds,
  // resizing with its superview.
  virtual void loadView();

  // --- Life cycle, for subclasses. Overrides call the base step (viewDidAppear runs the
  // process-wide did-appear hooks there).
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) {}
  virtual void viewDidAppear(bool animated);
  virtual void viewWillDisappear(bool animated) {}
  virtual void viewDidDisappear(bool animated) {}
  virtual void didReceiveMemoryWarning() {}

  // True between viewDidAppear and viewWillDisappear.
  bool isAppeared() const { return appearance_ == Appearance::Appeared; }
  // True from viewWillAppear to viewWillDisappear.
  bool isOnScreen() const {
    return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
  }
  // For containers: the "will" call now, the "did" call at endAppearanceTransition. Calls that
  // would repeat the current state do nothing. While a transition begun here is open, the
  // controller does not follow its view's window moves.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // --- Titles and bar items. The title is also the navigation item's and the tab bar item's.
  const std::string& title() const { return title_; }
  virtual void setTitle(std::string title);
  std::shared_ptr<NavigationItem> navigationItem();
  // Made on first access with the controller's title.
  std::shared_ptr<TabBarItem> tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);

  // --- Containment.
  std::shared_ptr<ViewController> parentViewController() const;
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  // Calls child->willMoveToParentViewController(this); the container calls
  // didMoveToParentViewController when the child's view is in place.
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  // Calls didMoveToParentViewController(nullptr) after leaving.
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent) {}
  virtual void didMoveToParentViewController(ViewController* parent) {}
  // The nearest navigation / tab bar controller among the ancestors; null when none.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // --- Modal presentation. The presentation belongs to the topmost ancestor of this
  // controller (its presentingViewController). A presented controller's view covers the window,
  // sliding up when animated; with a full-screen style the presenting controller disappears
  // (its view leaves the window) until the dismissal. `completion` runs when the view is in
  // place. Refused (and logged) when the ancestor already presents one, when `controller` is
  // already shown somewhere, or when this controller is not in a window.
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = nullptr);
  // On a presenting controller: dismisses what it presents, with everything that presents in
  // turn (only the top one animates). On a presented controller with nothing above it: asks
  // its presenting controller to dismiss it. Otherwise nothing happens.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

  // --- Flags read by containers and the application.
  // Whether the tab bar hides while this controller is on a navigation stack above the root.
  virtual bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  // Kept for code that sets them; scroll insets are never adjusted here.
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollInsets_ = adjusts; }
  unsigned edgesForExtendedLayout() const { return extendedEdges_; }
  void setEdgesForExtendedLayout(unsigned edges) { extendedEdges_ = edges; }
  virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskPortrait;
  }
  virtual bool shouldAutorotate() const { return false; }

  // --- Status bar preferences, applied by setNeedsStatusBarAppearanceUpdate: the application
  // asks the window's root controller, following presented controllers and the children named
  // below down to the controller in charge.
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  virtual std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const {
    return nullptr;
  }
  virtual std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const {
    return nullptr;
  }
  void setNeedsStatusBarAppearanceUpdate();

  // --- Responders: after the controller comes its view's superview, or for a presented
  // controller without one, the presenting controller.
  std::shared_ptr<Responder> nextResponder() const override;

  void viewWillMoveToWindow(View* window) override;
  void viewDidMoveToWindow(View* window) override;

  // --- Process-wide hooks the application installs, called for every controller of the
  // process (the kits' too): after the base viewDidAppear step. Return an id for removal.
  using DidAppearHook = std::function<void(ViewController& controller, bool animated)>;
  static int addViewDidAppearHook(DidAppearHook hook);
  static void removeViewDidAppearHook(int id);

  // A shared_ptr to this controller. REQUIRES: owned by a std::shared_ptr.
  std::shared_ptr<ViewController> sharedController();
  std::shared_ptr<const ViewController> sharedController() const;

 protected:
  // The children that receive this controller's appearance calls. Default: the children whose
  // views are inside this controller's view. Containers name the one they show.
  virtual std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const;
  // Called after the controller's own will-appear or will-disappear, before its children's.
  virtual void appearanceTransitionWillBegin(bool appearing, bool animated) {}
  // Called after the controller's own did-appear or did-disappear and its children's.
  virtual void appearanceTransitionDidEnd(bool appeared) {}

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  struct Presentation;

  // The controller's own transition plus its children's.
  void appearanceBegin(bool appearing, bool animated);
  void appearanceEnd();
  // Whether window moves of the view drive the appearance now.
  bool followsWindow() const;
  // The topmost ancestor (the controller itself when it has no parent), where presentations
  // are anchored.
  template <typename Self>
  static Self& topAncestor(Self& controller) {
    Self* top = &controller;
    while (top->parent_) top = top->parent_;
    return *top;
  }
  std::shared_ptr<ViewController> presentationAnchor();
  void finishPresentationNow();
  void dismissChain(bool animated, std::function<void()> completion);

  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_;
  std::shared_ptr<TabBarItem> tabBarItem_;

  ViewController* parent_ = nullptr;  // cleared by the parent when it lets go
  std::vector<std::shared_ptr<ViewController>> children_;

  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  bool managed_ = false;
  bool followingWindow_ = false;
  std::vector<std::weak_ptr<ViewController>> forwarded_;

  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  // The end of a presentation or dismissal still animating, anchored here.
  std::shared_ptr<Presentation> pending_;
  // Where this controller's view was before a full-screen presentation took it off the screen.
  std::weak_ptr<View> hiddenViewParent_;
  size_t hiddenViewIndex_ = 0;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;

  bool hidesBottomBarWhenPushed_ = false;
  bool adjustsScrollInsets_ = true;
  unsigned extendedEdges_ = 0xF;
};

}  // namespace ui
