/*
 * Implements the lazily loaded view, the appearance state machine, child containment and modal
 * presentation of a view controller. Appearance calls come from beginAppearanceTransition and
 * endAppearanceTransition, or from window moves while the controller follows its window. They
 * reach appearanceBegin and appearanceEnd, which run the will and did callbacks and forward them
 * to the children recorded in forwarded_. A presentation is anchored on the topmost ancestor:
 * presented_ owns the presented controller and presenting_ points back weakly. The end of an
 * animated presentation or dismissal waits in pending_, so a later present or dismiss can first
 * finish it at once through finishPresentationNow.
 */
#include "platform/ui/controllers/view_controller.h"

#include <algorithm>

#include "platform/base/log_sink.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/tab_bar_item.h"

namespace ui {
namespace {

detail::InstalledHooks<ViewController&, bool>& didAppearHooks() {
  // Allocated once and never deleted, so the hooks stay usable during static destruction.
  static auto* hooks = new detail::InstalledHooks<ViewController&, bool>;
  return *hooks;
}

// Styles whose presented view hides the presenting one.
bool covers(ModalPresentationStyle style) {
  // Every other style, the sheet and current-context styles included, counts as covering, so the
  // presenting view is taken off its window once the presentation ends.
  return style != ModalPresentationStyle::OverFullScreen &&
         style != ModalPresentationStyle::OverCurrentContext &&
         style != ModalPresentationStyle::Custom;
}

// Returns 0 without a superview, and the subview count when the view is not found; dismissChain
// clamps the saved index when reinserting.
size_t indexInSuperview(const View& view) {
  auto parent = view.superview();
  if (!parent) return 0;
  const auto& subs = parent->subviews();
  for (size_t i = 0; i < subs.size(); ++i) {
    if (subs[i].get() == &view) return i;
  }
  return subs.size();
}

}  // namespace

struct ViewController::Presentation {
  std::function<void()> finish;
};

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // Children can outlive this controller when others hold them, so their raw parent pointers are
  // cleared and parentViewController then returns null.
  for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<ViewController> ViewController::sharedController() {
  // Null when no shared_ptr owns the controller; the pointer comes back typed as the base, hence
  // the cast.
  return std::static_pointer_cast<ViewController>(weak_from_this().lock());
}

std::shared_ptr<const ViewController> ViewController::sharedController() const {
  return std::static_pointer_cast<const ViewController>(weak_from_this().lock());
}

// --- The view ---

std::shared_ptr<View> ViewController::view() {
  // loadingView_ makes a call from inside loadView return the current, possibly null, view instead
  // of loading again.
  if (view_ || loadingView_) return view_;
  loadingView_ = true;
  loadView();
  // A loadView override that sets no view gets a plain view of the screen's bounds, without the
  // autoresizing mask the default adds.
  if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
  loadingView_ = false;
  viewDidLoad();
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  // The old view's owner is cleared only while it still points here, so a view already handed to
  // another controller keeps that owner.
  if (view_ && view_->owner().get() == this) view_->setOwner({});
  view_ = std::move(view);
  if (!view_) return;
  std::shared_ptr<ViewController> self = sharedController();
  // Without a shared owner the view is still kept, but no owner is set on it.
  if (!self) {
    base::logWarning("view controller: a view set on a controller not held by a shared_ptr");
    return;
  }
  view_->setOwner(std::static_pointer_cast<ViewOwner>(self));
}

void ViewController::loadView() {
  auto view = std::make_shared<View>(Screen::mainScreen().bounds());
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  setView(view);
}

void ViewController::viewDidAppear(bool animated) {
  // An override that skips this base step keeps the process-wide hooks from running for that
  // controller.
  didAppearHooks().run(*this, animated);
}

int ViewController::addViewDidAppearHook(DidAppearHook hook) {
  return didAppearHooks().add(std::move(hook));
}

void ViewController::removeViewDidAppearHook(int id) {
  didAppearHooks().remove(id);
}

// --- Appearance ---

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  // managed_ keeps window moves from driving appearance while the container's transition is open;
  // clearing followingWindow_ means a window-driven transition still open is now ended by
  // endAppearanceTransition, not by viewDidMoveToWindow.
  managed_ = true;
  followingWindow_ = false;
  appearanceBegin(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
  managed_ = false;
  appearanceEnd();
}

void ViewController::appearanceBegin(bool appearing, bool animated) {
  // Repeating the current direction returns at once; for example, a second appear while Appearing
  // or Appeared calls nothing.
  if (appearing == isOnScreen()) return;
  // keep holds the controller alive while callbacks run, since one may drop the last outside
  // reference.
  std::shared_ptr<ViewController> keep = sharedController();
  if (appearing) loadViewIfNeeded();
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  appearanceAnimated_ = animated;
  if (appearing) {
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  appearanceTransitionWillBegin(appearing, animated);
  // Children are recorded weakly now so appearanceEnd ends exactly the transitions begun here,
  // even if the children change in between.
  forwarded_.clear();
  for (auto& child : childViewControllersForAppearance()) {
    forwarded_.push_back(child);
    child->beginAppearanceTransition(appearing, animated);
  }
}

void ViewController::appearanceEnd() {
  std::shared_ptr<ViewController> keep = sharedController();
  bool ended = false;
  bool appeared = false;
  // Only an open transition changes the state and calls a did callback; an end without a begin
  // still ends recorded children but skips appearanceTransitionDidEnd.
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(appearanceAnimated_);
    ended = appeared = true;
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(appearanceAnimated_);
    ended = true;
  }
  // Moved out first, so a new transition begun from a callback can fill forwarded_ without this
  // loop ending it.
  auto children = std::move(forwarded_);
  forwarded_.clear();
  for (auto& weak : children) {
    if (auto child = weak.lock()) child->endAppearanceTransition();
  }
  if (ended) appearanceTransitionDidEnd(appeared);
}

std::vector<std::shared_ptr<ViewController>> ViewController::childViewControllersForAppearance()
    const {
  std::vector<std::shared_ptr<ViewController>> list;
  if (!view_) return list;
  for (const auto& child : children_) {
    if (child->view_ && child->view_->isDescendantOfView(view_.get())) list.push_back(child);
  }
  return list;
}

bool ViewController::followsWindow() const {
  // Containers, presentations and a parent not yet fully appeared take over; for example, a child
  // added while its parent is still Appearing does not appear by itself.
  if (managed_ || beingPresented_ || !presenting_.expired()) return false;
  std::shared_ptr<ViewController> parent = parentViewController();
  return !parent || parent->isAppeared();
}

void ViewController::viewWillMoveToWindow(View* window) {
  if (!followsWindow()) return;
  // A hidden window counts as not visible; a null window means the view is leaving.
  bool visible = window && !window->isHidden();
  if (visible == isOnScreen()) return;
  // Marks the transition as window-driven so viewDidMoveToWindow ends it; window moves never
  // animate.
  followingWindow_ = true;
  appearanceBegin(visible, false);
}

void ViewController::viewDidMoveToWindow(View* window) {
  if (!followingWindow_) return;
  followingWindow_ = false;
  appearanceEnd();
}

// --- Titles and items ---

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  // Setting a title creates the navigation item, but updates the tab bar item only if one exists;
  // one made later takes the title when created.
  navigationItem()->setTitle(title_);
  if (tabBarItem_) tabBarItem_->setTitle(title_);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
  return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
  if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, nullptr);
  return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  tabBarItem_ = std::move(item);
  // Only a direct TabBarController parent is told; the cast yields null for any other parent or
  // none.
  if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parentViewController())) {
    tabs->tabBarItemsChanged();
  }
}

// --- Containment ---

std::shared_ptr<ViewController> ViewController::parentViewController() const {
  return parent_ ? parent_->sharedController() : nullptr;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  // Null, self and an existing child are ignored; a child of another parent first leaves it,
  // receiving didMoveToParentViewController(nullptr).
  if (!child || child.get() == this || child->parent_ == this) return;
  // `child` may refer to an element of the old parent's list, which removal erases, so a copy
  // keeps the controller alive.
  std::shared_ptr<ViewController> keep = child;
  if (child->parent_) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  children_.push_back(child);
  child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
  ViewController* parent = parent_;
  if (!parent) return;
  // Erasing from the parent's list may drop the last reference to this controller before the steps
  // below run.
  std::shared_ptr<ViewController> keep = sharedController();
  auto& list = parent->children_;
  list.erase(
      std::remove_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }),
      list.end());
  parent_ = nullptr;
  didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto p = parentViewController(); p; p = p->parentViewController()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto p = parentViewController(); p; p = p->parentViewController()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
  }
  return nullptr;
}

// --- Presentation ---

std::shared_ptr<ViewController> ViewController::presentationAnchor() {
  return topAncestor(*this).sharedController();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return topAncestor(*this).presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return topAncestor(*this).presenting_.lock();
}

void ViewController::finishPresentationNow() {
  // Cleared before finish runs, so a present or dismiss started from the completion finds nothing
  // pending and cannot run it twice.
  if (!pending_) return;
  std::shared_ptr<Presentation> p = std::move(pending_);
  pending_.reset();
  p->finish();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, std::function<void()> completion) {
  std::shared_ptr<ViewController> anchor = presentationAnchor();
  if (!controller || !anchor) return;
  anchor->finishPresentationNow();
  // An in-flight presentation has just been finished but still counts as presented, so the new one
  // is refused.
  if (anchor->presented_) {
    base::logWarning("view controller: already presenting a controller; presentation refused");
    return;
  }
  // A controller with a parent, one already presented or presenting, or the anchor itself is
  // refused.
  if (controller->parent_ || !controller->presenting_.expired() || controller->presented_ ||
      controller == anchor) {
    base::logWarning("view controller: the controller to present is already shown");
    return;
  }
  // view() loads the anchor's view if needed.
  std::shared_ptr<View> window = anchor->view()->window();
  if (!window) {
    base::logWarning("view controller: cannot present from a controller not in a window");
    return;
  }
  controller->loadViewIfNeeded();
  anchor->presented_ = controller;
  controller->presenting_ = anchor;
  // beingPresented_ stays set until finish, so window moves of the presented view do not drive its
  // appearance; the transitions begun next do.
  controller->beingPresented_ = true;
  // Over styles and Custom leave the anchor on screen, so it gets no appearance calls at all.
  bool hidesAnchor = covers(controller->presentationStyle_);
  if (hidesAnchor) anchor->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  std::shared_ptr<View> view = controller->view();
  Rect bounds = window->bounds();
  view->setFrame(bounds);
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  window->addSubview(view);

  std::weak_ptr<ViewController> weakAnchor = anchor;
  auto p = std::make_shared<Presentation>();
  // Only once the transition ends does the anchor's view leave its superview, with its place saved
  // for dismissChain; the anchor then ends before the presented controller, and the completion
  // runs last.
  p->finish = [weakAnchor, controller, hidesAnchor, completion = std::move(completion)] {
    std::shared_ptr<ViewController> anchor = weakAnchor.lock();
    if (anchor && hidesAnchor) {
      // The anchor is still managed_ here, so this removal starts no second transition.
      if (auto v = anchor->viewIfLoaded(); v && v->superview()) {
        anchor->hiddenViewParent_ = v->superview();
        anchor->hiddenViewIndex_ = indexInSuperview(*v);
        v->removeFromSuperview();
      }
      anchor->endAppearanceTransition();
    }
    controller->beingPresented_ = false;
    controller->endAppearanceTransition();
    if (completion) completion();
  };
  // Unanimated presentations finish synchronously, so the completion has run when this returns.
  if (!animated) {
    p->finish();
    return;
  }
  // pending_ lets a later present or dismiss finish this early; done then finds pending_ changed
  // or empty and does nothing.
  anchor->pending_ = p;
  std::weak_ptr<Presentation> weakP = p;
  auto done = [weakAnchor, weakP](bool) {
    auto anchor = weakAnchor.lock();
    auto p = weakP.lock();
    if (anchor && p && anchor->pending_ == p) anchor->finishPresentationNow();
  };
  if (controller->transitionStyle_ == ModalTransitionStyle::CrossDissolve) {
    // Fades from 0 back to the view's own alpha; for example, a view at 0.8 goes from 0 to 0.8.
    double alpha = view->alpha();
    view->setAlpha(0);
    View::animateWithDuration(
        kPresentationDuration, [&] { view->setAlpha(alpha); }, done);
  } else {
    // Every other transition style starts one height lower; in a 320x568 window the view starts
    // 568 points down and slides up.
    view->setFrame(bounds.offsetBy(0, bounds.height()));
    View::animateWithDuration(
        kPresentationDuration, [&] { view->setFrame(bounds); }, done);
  }
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
  std::shared_ptr<ViewController> anchor = presentationAnchor();
  if (!anchor) return;
  anchor->finishPresentationNow();
  // A presenting anchor dismisses its chain; a presented one with nothing above asks its
  // presenting controller's anchor, which dismisses it and anything above it.
  if (anchor->presented_) {
    anchor->dismissChain(animated, std::move(completion));
  } else if (auto presenting = anchor->presenting_.lock()) {
    presenting->presentationAnchor()->dismissChain(animated, std::move(completion));
  }
}

void ViewController::dismissChain(bool animated, std::function<void()> completion) {
  // Keeps this controller alive until return, since finish holds it only weakly.
  std::shared_ptr<ViewController> self = sharedController();
  finishPresentationNow();
  std::vector<std::shared_ptr<ViewController>> chain;
  // Follows presented_ upward, settling each pending step; for example, A presents B, B presents C
  // gives chain [B, C] with top C.
  for (auto c = presented_; c; c = c->presented_) {
    c->finishPresentationNow();
    chain.push_back(c);
  }
  if (chain.empty()) return;
  std::shared_ptr<ViewController> top = chain.back();
  std::vector<std::shared_ptr<ViewController>> leaving;
  for (auto& c : chain) {
    c->beingDismissed_ = true;
    if (c->isOnScreen()) {
      // Only the top controller animates; controllers already off screen, covered by a later
      // full-screen presentation, get no calls.
      c->beginAppearanceTransition(false, animated && c == top);
      leaving.push_back(c);
    }
  }
  // The presenting controller reappears only if a covering presentation took it off screen.
  bool returns = !isOnScreen();
  if (returns) {
    beginAppearanceTransition(true, animated);
    std::shared_ptr<View> parent = hiddenViewParent_.lock();
    if (!parent) {
      // When the saved superview is gone, the window of the bottom presented view is used instead.
      std::shared_ptr<View> bottom = chain.front()->viewIfLoaded();
      parent = bottom ? bottom->window() : nullptr;
    }
    if (parent && view_ && !view_->superview()) {
      // The saved index is clamped; for example, index 3 in a superview now holding 2 subviews
      // inserts at 2, the end.
      parent->insertSubview(view_, std::min(hiddenViewIndex_, parent->subviews().size()));
    }
    hiddenViewParent_.reset();
  }

  std::shared_ptr<View> topView = top->viewIfLoaded();
  // Read before animating, since a dissolve drives the alpha to 0.
  double topAlpha = topView ? topView->alpha() : 1;
  std::weak_ptr<ViewController> weakSelf = self;
  auto p = std::make_shared<Presentation>();
  p->finish = [weakSelf, chain, leaving, returns, topAlpha, completion = std::move(completion)] {
    for (auto& c : chain) {
      if (auto v = c->viewIfLoaded()) v->removeFromSuperview();
    }
    // A dissolved view gets its alpha back for the next presentation.
    if (auto v = chain.back()->viewIfLoaded()) v->setAlpha(topAlpha);
    for (auto& c : leaving) c->endAppearanceTransition();
    std::shared_ptr<ViewController> self = weakSelf.lock();
    if (self && returns) self->endAppearanceTransition();
    if (self) self->presented_.reset();
    for (auto& c : chain) {
      c->presenting_.reset();
      c->presented_.reset();
      c->beingDismissed_ = false;
    }
    if (completion) completion();
  };
  // Without a top view there is nothing to animate, so the dismissal finishes at once.
  if (!animated || !topView) {
    p->finish();
    return;
  }
  pending_ = p;
  std::weak_ptr<Presentation> weakP = p;
  auto done = [weakSelf, weakP](bool) {
    auto self = weakSelf.lock();
    auto p = weakP.lock();
    if (self && p && self->pending_ == p) self->finishPresentationNow();
  };
  if (top->transitionStyle_ == ModalTransitionStyle::CrossDissolve) {
    View::animateWithDuration(
        kPresentationDuration, [&] { topView->setAlpha(0); }, done);
  } else {
    // Slides the top view down by its own height, the reverse of the presentation.
    Rect f = topView->frame();
    View::animateWithDuration(
        kPresentationDuration, [&] { topView->setFrame(f.offsetBy(0, f.height())); }, done);
  }
}

// --- Status bar and responders ---

void ViewController::setNeedsStatusBarAppearanceUpdate() {
  // The preferences are read again by the application, from the window's root controller down.
  Application::sharedApplication().updateStatusBarAppearance();
}

// presenting_ is reached only when the view is unloaded or has no superview.
std::shared_ptr<Responder> ViewController::nextResponder() const {
  if (view_) {
    if (auto parent = view_->superview()) return parent;
  }
  return presenting_.lock();
}

}  // namespace ui
