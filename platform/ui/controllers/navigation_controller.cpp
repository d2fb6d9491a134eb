/*
 * Keeps the stack of child controllers, the bar and the back-swipe recognizer, and sends every
 * stack change down one path. push, pop, popTo and setViewControllers first update stack_ and the
 * parent links. When the view is loaded, they then hand the old and new top to transition(), which
 * installs the new view, refreshes the bar, and either finishes at once or animates and finishes
 * when the animation ends. Only one transition is pending at a time; each stack change first calls
 * finishTransitionNow() so a new change never starts on a half-done one. Before the view loads,
 * changes only touch the stack, and loadView installs the top later.
 */
#include "platform/ui/controllers/navigation_controller.h"

#include <algorithm>

#include "platform/base/log_sink.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/status_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"

namespace ui {
namespace {

detail::InstalledHooks<NavigationController&, ViewController&, bool>& pushHooks() {
  // Allocated and never freed, so the hooks stay usable during static destruction.
  static auto* hooks = new detail::InstalledHooks<NavigationController&, ViewController&, bool>;
  return *hooks;
}

// Pops that far along the screen, or that fast, complete the back swipe.
constexpr double kPopDistanceFraction = 0.3;
// On a 375-wide view the distance threshold is 112.5.
constexpr double kPopVelocity = 500;

}  // namespace

// The navigation controller's own view: the back swipe asks it whether it may begin.
class NavigationController::ContainerView : public View {
 public:
  ContainerView(const Rect& frame, NavigationController* owner) : View(frame), owner_(owner) {}

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
    NavigationController* nav = owner_;
    // Other recognizers are not vetoed, nor is any gesture once the controller has gone
    // (forget()).
    if (!nav || &recognizer != nav->popGesture_.get()) return true;
    // The swipe begins only when there is something to pop and no transition is pending.
    return nav->stack_.size() > 1 && !nav->isTransitioning();
  }

  // Called from the controller's destructor because the view can outlive the controller and must
  // stop pointing at it.
  void forget() { owner_ = nullptr; }

 private:
  NavigationController* owner_;
};

struct NavigationController::Transition {
  std::function<void()> finish;
};

NavigationController::NavigationController() = default;

// The root is linked without appearance calls; its view is installed by loadView.
NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController) {
  if (!rootViewController) return;
  addChildViewController(rootViewController);
  stack_.push_back(rootViewController);
  rootViewController->didMoveToParentViewController(this);
}

NavigationController::~NavigationController() {
  if (auto view = std::dynamic_pointer_cast<ContainerView>(viewIfLoaded())) view->forget();
}

std::shared_ptr<NavigationController> NavigationController::sharedNavigation() {
  return std::static_pointer_cast<NavigationController>(sharedController());
}

int NavigationController::addPushHook(PushHook hook) {
  return pushHooks().add(std::move(hook));
}

void NavigationController::removePushHook(int id) {
  pushHooks().remove(id);
}

// --- The view ---

void NavigationController::loadView() {
  Rect screen = Screen::mainScreen().bounds();
  auto view = std::make_shared<ContainerView>(screen, this);
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  setView(view);
  // The content view holds the children's views; the bar is added after it so the bar stays in
  // front.
  content_ = std::make_shared<View>(screen);
  content_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  view->addSubview(content_);
  // The bar's y follows the status bar's visibility at load time.
  double top = Application::sharedApplication().isStatusBarHidden() ? 0 : kStatusBarHeight;
  navigationBar()->setFrame(Rect(0, top, screen.width(), NavigationBar::kHeight));
  bar_->setHidden(barHidden_);
  view->addSubview(bar_);
  // The recognizer sits on the container so ContainerView's gestureRecognizerShouldBegin can gate
  // it.
  view->addGestureRecognizer(interactivePopGestureRecognizer());
  // contentFrame reads the bar's frame, so the bar is placed first.
  content_->setFrame(contentFrame());
  if (auto top = topViewController()) install(top, 0);
  updateBar();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
  if (!bar_) {
    bar_ = std::make_shared<NavigationBar>();
    // sharedNavigation needs this controller owned by a shared_ptr. The bar holds it weakly so the
    // controller and its bar do not keep each other alive.
    std::weak_ptr<NavigationController> weak = sharedNavigation();
    bar_->setBackAction([weak] {
      if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
    });
  }
  return bar_;
}

std::shared_ptr<ScreenEdgePanGestureRecognizer>
NavigationController::interactivePopGestureRecognizer() {
  if (!popGesture_) {
    popGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
    popGesture_->setEdges(RectEdgeLeft);
    std::weak_ptr<NavigationController> weak = sharedNavigation();
    popGesture_->addAction([weak](const std::shared_ptr<GestureRecognizer>& g) {
      if (auto nav = weak.lock()) nav->interactivePop(g);
    });
  }
  return popGesture_;
}

void NavigationController::interactivePop(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // The decision is made only when the pan ends; the views do not follow the finger.
  if (recognizer->state() != GestureRecognizerState::Ended) return;
  auto pan = std::static_pointer_cast<PanGestureRecognizer>(recognizer);
  std::shared_ptr<View> view = viewIfLoaded();
  double width = view ? view->bounds().width() : Screen::mainScreen().bounds().width();
  double distance = pan->translationInView(view.get()).x;
  double speed = pan->velocityInView(view.get()).x;
  // On a 375-wide view a drag of 120 pops, a drag of 40 at speed 600 pops too, and a leftward or
  // zero drag never pops.
  if (distance > width * kPopDistanceFraction || (distance > 0 && speed > kPopVelocity)) {
    popViewControllerAnimated(true);
  }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // Stored even before the bar exists; loadView applies it.
  barHidden_ = hidden;
  if (!bar_) return;
  bar_->setHidden(hidden);
  if (content_) content_->setFrame(contentFrame());
}

Rect NavigationController::contentFrame() const {
  std::shared_ptr<View> view = viewIfLoaded();
  Rect b = view ? view->bounds() : Screen::mainScreen().bounds();
  // A hidden or translucent bar leaves the content under it, filling the whole view. An opaque bar
  // at y 20, 44 high, starts the content at 64, with height b.height - 64 clamped at 0.
  if (barHidden_ || !bar_ || bar_->isTranslucent()) return b;
  double top = bar_->frame().maxY();
  return Rect(b.minX(), top, b.width(), std::max(0.0, b.height() - top));
}

void NavigationController::viewDidLayoutSubviews() {
  if (!content_) return;
  content_->setFrame(contentFrame());
  if (bar_) {
    Rect f = bar_->frame();
    // Only the width follows the view; the bar's x, y and height stay as set.
    bar_->setFrame(Rect(f.minX(), f.minY(), viewIfLoaded()->bounds().width(), f.height()));
  }
}

void NavigationController::install(const std::shared_ptr<ViewController>& controller,
                                   size_t index) {
  std::shared_ptr<View> view = controller->view();
  view->setFrame(content_->bounds());
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  // A view already in the content keeps its place in the subview order and is only resized.
  if (view->superview() != content_) content_->insertSubview(view, index);
}

void NavigationController::updateBar() {
  if (!bar_) return;
  std::shared_ptr<NavigationItem> top, back;
  if (!stack_.empty()) top = stack_.back()->navigationItem();
  // The back item belongs to the controller just below the top.
  if (stack_.size() > 1) back = stack_[stack_.size() - 2]->navigationItem();
  bar_->setItems(top, back);
}

// --- The stack ---

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  std::shared_ptr<ViewController> top = topViewController();
  if (!top) return nullptr;
  std::shared_ptr<ViewController> presented = top->presentedViewController();
  // A controller presented by the top counts as visible in its place.
  return presented ? presented : top;
}

bool NavigationController::hidesBottomBar() const {
  // The loop starts at 1, so the root's flag is ignored; any pushed controller's flag hides the
  // bar for the whole stack.
  for (size_t i = 1; i < stack_.size(); ++i) {
    if (stack_[i]->hidesBottomBarWhenPushed()) return true;
  }
  return false;
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  if (!controller) return;
  // The hooks run before every check, even for a push that is then refused as a duplicate.
  pushHooks().run(*this, *controller, animated);
  finishTransitionNow();
  if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
    base::logWarning("navigation controller: a controller already on the stack was pushed");
    return;
  }
  std::shared_ptr<ViewController> from = topViewController();
  addChildViewController(controller);
  stack_.push_back(controller);
  // Without a view there is no transition: the child is linked now and its view is installed by
  // loadView.
  if (!isViewLoaded()) {
    controller->didMoveToParentViewController(this);
    return;
  }
  transition(from, controller, animated, true, {}, {controller});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  finishTransitionNow();
  // The root alone cannot be popped.
  if (stack_.size() < 2) return nullptr;
  std::vector<std::shared_ptr<ViewController>> popped =
      popToViewController(stack_[stack_.size() - 2], animated);
  // The last removed controller is the old top.
  return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  finishTransitionNow();
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  if (it == stack_.end()) {
    base::logWarning("navigation controller: cannot pop to a controller not on the stack");
    return {};
  }
  // Everything above the target, in stack order.
  std::vector<std::shared_ptr<ViewController>> removed(it + 1, stack_.end());
  // Popping to the current top changes nothing.
  if (removed.empty()) return {};
  std::shared_ptr<ViewController> from = stack_.back();
  stack_.erase(it + 1, stack_.end());
  // Every removed controller is told before the transition; removeFromParentViewController follows
  // when it finishes.
  for (auto& c : removed) c->willMoveToParentViewController(nullptr);
  if (!isViewLoaded()) {
    for (auto& c : removed) c->removeFromParentViewController();
    return removed;
  }
  transition(from, controller, animated, false, removed, {});
  return removed;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  finishTransitionNow();
  std::vector<std::shared_ptr<ViewController>> list;
  for (auto& c : controllers) {
    // Nulls and duplicates are dropped, keeping each controller's first position.
    if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  }
  std::vector<std::shared_ptr<ViewController>> removed, added;
  for (auto& c : stack_) {
    if (std::find(list.begin(), list.end(), c) == list.end()) removed.push_back(c);
  }
  for (auto& c : list) {
    if (std::find(stack_.begin(), stack_.end(), c) == stack_.end()) added.push_back(c);
  }
  std::shared_ptr<ViewController> from = topViewController();
  for (auto& c : added) addChildViewController(c);
  for (auto& c : removed) c->willMoveToParentViewController(nullptr);
  stack_ = list;
  std::shared_ptr<ViewController> to = topViewController();
  // Without a view, with an empty new stack or with an unchanged top, the change is applied at
  // once, with no animation and no appearance calls.
  if (!isViewLoaded() || !to || from == to) {
    if (from && from != to && from->viewIfLoaded()) from->viewIfLoaded()->removeFromSuperview();
    for (auto& c : removed) c->removeFromParentViewController();
    for (auto& c : added) c->didMoveToParentViewController(this);
    // Appending puts a new top's view in front of the others.
    if (isViewLoaded() && to) install(to, content_->subviews().size());
    updateBar();
    return;
  }
  // Forward when the new top was not on the old stack: [A,B] to [A,C] slides forward, while
  // [A,B,C] to [A,B] slides back.
  bool forward = std::find(added.begin(), added.end(), to) != added.end();
  transition(from, to, animated, forward, removed, added);
}

// --- Transitions ---

void NavigationController::finishTransitionNow() {
  if (!pending_) return;
  std::shared_ptr<Transition> t = std::move(pending_);
  pending_.reset();
  t->finish();
}

void NavigationController::transition(std::shared_ptr<ViewController> from,
                                      std::shared_ptr<ViewController> to, bool animated,
                                      bool forward,
                                      std::vector<std::shared_ptr<ViewController>> removed,
                                      std::vector<std::shared_ptr<ViewController>> added) {
  std::shared_ptr<NavigationController> self = sharedNavigation();
  // Appearance calls and delegate messages go out only while this controller has appeared.
  bool onScreen = isAppeared();
  // The same controller on both sides is treated as having no outgoing controller.
  if (from == to) from.reset();
  to->loadViewIfNeeded();
  std::shared_ptr<NavigationControllerDelegate> del = delegate();
  if (onScreen && del) del->willShowViewController(self, to, animated);
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  // Forward, the new view goes in front. Backward, it goes at the outgoing view's index so it sits
  // beneath that view while it slides away.
  size_t index = content_->subviews().size();
  if (!forward && from && from->viewIfLoaded()) {
    const auto& subs = content_->subviews();
    auto it = std::find(subs.begin(), subs.end(), from->viewIfLoaded());
    if (it != subs.end()) index = static_cast<size_t>(it - subs.begin());
  }
  install(to, index);
  updateBar();
  // The tab bar's visibility depends on hidesBottomBar, which the new stack may change.
  if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();

  std::weak_ptr<NavigationController> weak = self;
  auto t = std::make_shared<Transition>();
  // Captures values instead of this; the parts needing the controller check that `nav` still
  // exists.
  t->finish = [weak, from, to, onScreen, animated, removed, added] {
    std::shared_ptr<NavigationController> nav = weak.lock();
    for (auto& c : removed) {
      if (c != to && c->viewIfLoaded()) c->viewIfLoaded()->removeFromSuperview();
    }
    // The outgoing view is taken off only if that controller is still on the stack but no longer
    // on top, as after a push; popped views were handled just above.
    if (from && from->viewIfLoaded() && nav && from->viewIfLoaded()->superview() == nav->content_ &&
        std::find(nav->stack_.begin(), nav->stack_.end(), from) != nav->stack_.end() &&
        nav->topViewController() != from) {
      from->viewIfLoaded()->removeFromSuperview();
    }
    if (onScreen) {
      if (from) from->endAppearanceTransition();
      to->endAppearanceTransition();
    }
    // Parent links are cut only after the end-appearance calls.
    for (auto& c : removed) c->removeFromParentViewController();
    if (nav) {
      for (auto& c : added) c->didMoveToParentViewController(nav.get());
    }
    if (onScreen && nav) {
      if (auto d = nav->delegate()) d->didShowViewController(nav, to, animated);
    }
  };
  std::shared_ptr<View> toView = to->viewIfLoaded();
  std::shared_ptr<View> fromView = from ? from->viewIfLoaded() : nullptr;
  // The transition finishes at once when not animated, off screen, or with no outgoing view to
  // slide.
  if (!animated || !onScreen || !fromView) {
    t->finish();
    return;
  }
  // Stored as pending so the next stack change or the completion can finish it.
  pending_ = t;
  Rect b = content_->bounds();
  double w = b.width();
  // With width 375, a push starts the new view at x 375 and moves the old one to -125; a pop
  // starts the new view at -125 and moves the old one to 375.
  toView->setFrame(b.offsetBy(forward ? w : -w / 3, 0));
  std::weak_ptr<Transition> weakT = t;
  View::animateWithDuration(
      kTransitionDuration, 0, ViewAnimationOptionCurveEaseInOut,
      [&] {
        toView->setFrame(b);
        fromView->setFrame(b.offsetBy(forward ? -w / 3 : w, 0));
      },
      [weak, weakT](bool) {
        auto nav = weak.lock();
        auto t = weakT.lock();
        // Finishes only if this is still the pending transition; if a later change already
        // finished it, this does nothing, so finish never runs twice.
        if (nav && t && nav->pending_ == t) nav->finishTransitionNow();
      });
}

// --- Appearance and status bar ---

std::vector<std::shared_ptr<ViewController>>
NavigationController::childViewControllersForAppearance() const {
  std::shared_ptr<ViewController> top = topViewController();
  // Appearance is passed on only to a top whose view is actually installed in the content.
  if (!top || !top->viewIfLoaded() || !content_ || top->viewIfLoaded()->superview() != content_) {
    return {};
  }
  return {top};
}

void NavigationController::appearanceTransitionWillBegin(bool appearing, bool animated) {
  if (!appearing) return;
  std::shared_ptr<ViewController> top = topViewController();
  // The delegate also hears about the top when this controller itself appears.
  if (auto d = delegate(); d && top) d->willShowViewController(sharedNavigation(), top, animated);
}

void NavigationController::appearanceTransitionDidEnd(bool appeared) {
  if (!appeared) return;
  std::shared_ptr<ViewController> top = topViewController();
  // Reported as not animated, whatever the appearance was.
  if (auto d = delegate(); d && top) d->didShowViewController(sharedNavigation(), top, false);
}

std::shared_ptr<ViewController> NavigationController::childViewControllerForStatusBarHidden()
    const {
  // The top controller decides the status bar's visibility and, below, its style.
  return topViewController();
}

std::shared_ptr<ViewController> NavigationController::childViewControllerForStatusBarStyle() const {
  return topViewController();
}

}  // namespace ui
