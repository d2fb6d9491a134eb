/*
 * Keeps a list of child controllers, shows the selected one's view inside a content view, and owns
 * the tab bar below it. A change of list or selection follows one order: begin the appearance
 * calls, change the views and parent links, refresh the bar's items and visibility, then end the
 * appearance calls. The appearance calls are made only while this controller is on screen. Taps
 * arrive in didSelectItem(), which asks the delegate before select(), and the content height
 * follows contentFrame().
 */
#include "platform/ui/controllers/tab_bar_controller.h"

#include <algorithm>

#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_item.h"

namespace ui {

// Created on first use with this controller as its delegate, so a tap reaches didSelectItem().
std::shared_ptr<TabBar> TabBarController::tabBar() {
  if (!tabBar_) {
    tabBar_ = std::make_shared<TabBar>();
    tabBar_->setDelegate(std::static_pointer_cast<TabBarDelegate>(
        std::static_pointer_cast<TabBarController>(sharedController())));
  }
  return tabBar_;
}

void TabBarController::loadView() {
  Rect screen = Screen::mainScreen().bounds();
  auto view = std::make_shared<View>(screen);
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  setView(view);
  content_ = std::make_shared<View>(screen);
  content_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  view->addSubview(content_);
  // The bar exists before its items are set, so tabBarItemsChanged() and updateTabBarVisibility()
  // find it; the selected child is installed last, into the sized content view.
  std::shared_ptr<TabBar> bar = tabBar();
  bar->setFrame(Rect(0, screen.height() - TabBar::kHeight, screen.width(), TabBar::kHeight));
  view->addSubview(bar);
  tabBarItemsChanged();
  updateTabBarVisibility();
  if (auto selected = selectedViewController()) install(selected);
}

Rect TabBarController::contentFrame() const {
  std::shared_ptr<View> view = viewIfLoaded();
  Rect b = view ? view->bounds() : Screen::mainScreen().bounds();
  // A hidden or translucent bar leaves the full bounds, and an opaque one cuts the height at the
  // bar's top. Bounds 480 high with the bar at y 431 give 431; the height never drops below 0.
  if (!tabBar_ || tabBar_->isHidden() || tabBar_->isTranslucent()) return b;
  return Rect(b.minX(), b.minY(), b.width(), std::max(0.0, tabBar_->frame().minY() - b.minY()));
}

void TabBarController::viewDidLayoutSubviews() {
  if (content_) content_->setFrame(contentFrame());
}

void TabBarController::install(const std::shared_ptr<ViewController>& controller) {
  // Before the view loads there is no content view, and loadView() installs the selected child
  // later.
  if (!content_) return;
  std::shared_ptr<View> view = controller->view();
  view->setFrame(content_->bounds());
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  if (view->superview() != content_) content_->addSubview(view);
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                          bool) {
  std::vector<std::shared_ptr<ViewController>> list;
  // Nulls and repeats are dropped: [A, null, A, B] becomes [A, B].
  for (auto& c : controllers) {
    if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  }
  std::shared_ptr<ViewController> old = selectedViewController();
  bool onScreen = isAppeared();
  // The old index survives while it is in range, else it becomes 0, or NotFound for an empty list.
  // Index 3 with two controllers becomes 0.
  size_t index = list.empty() ? NotFound : (selected_ < list.size() ? selected_ : 0);
  std::shared_ptr<ViewController> next = index == NotFound ? nullptr : list[index];
  if (old != next) {
    if (onScreen && old) old->beginAppearanceTransition(false, false);
    if (onScreen && next) next->beginAppearanceTransition(true, false);
  }
  // Controllers no longer listed leave the parent, and their views leave the content view only if
  // they are still in it.
  for (auto& c : tabs_) {
    if (std::find(list.begin(), list.end(), c) != list.end()) continue;
    c->willMoveToParentViewController(nullptr);
    if (auto v = c->viewIfLoaded(); v && v->superview() == content_) v->removeFromSuperview();
    c->removeFromParentViewController();
  }
  std::vector<std::shared_ptr<ViewController>> added;
  for (auto& c : list) {
    if (std::find(tabs_.begin(), tabs_.end(), c) == tabs_.end()) {
      addChildViewController(c);
      added.push_back(c);
    }
  }
  tabs_ = std::move(list);
  selected_ = index;
  if (old && old != next) {
    if (auto v = old->viewIfLoaded(); v && v->superview() == content_) v->removeFromSuperview();
  }
  if (next) install(next);
  // didMoveToParentViewController comes after the new list and the install, so each new child
  // joins with the selected view already in place.
  for (auto& c : added) c->didMoveToParentViewController(this);
  tabBarItemsChanged();
  updateTabBarVisibility();
  if (old != next) {
    if (onScreen && old) old->endAppearanceTransition();
    if (onScreen && next) next->endAppearanceTransition();
  }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(size_t index) {
  if (index >= tabs_.size()) return;
  select(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& c) {
  auto it = std::find(tabs_.begin(), tabs_.end(), c);
  if (it != tabs_.end()) select(static_cast<size_t>(it - tabs_.begin()));
}

// Callers guarantee index < tabs_.size(); reselecting the current tab does nothing.
void TabBarController::select(size_t index) {
  if (index == selected_) return;
  std::shared_ptr<ViewController> old = selectedViewController();
  std::shared_ptr<ViewController> next = tabs_[index];
  bool onScreen = isAppeared();
  if (onScreen && old) old->beginAppearanceTransition(false, false);
  if (onScreen) next->beginAppearanceTransition(true, false);
  selected_ = index;
  if (old) {
    if (auto v = old->viewIfLoaded(); v && v->superview() == content_) v->removeFromSuperview();
  }
  install(next);
  if (tabBar_) tabBar_->setSelectedItem(next->tabBarItem());
  updateTabBarVisibility();
  if (onScreen && old) old->endAppearanceTransition();
  if (onScreen) next->endAppearanceTransition();
}

void TabBarController::didSelectItem(const std::shared_ptr<TabBar>&,
                                     const std::shared_ptr<TabBarItem>& item) {
  std::shared_ptr<TabBarController> self =
      std::static_pointer_cast<TabBarController>(sharedController());
  // The first tab whose item is the tapped item is selected. A veto from the delegate, or no
  // match, leaves everything as it was, and the delegate hears did-select only after the switch.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i]->tabBarItem() != item) continue;
    std::shared_ptr<ViewController> controller = tabs_[i];
    std::shared_ptr<TabBarControllerDelegate> d = delegate();
    if (d && !d->shouldSelectViewController(self, controller).value_or(true)) return;
    select(i);
    if (d) d->didSelectViewController(self, controller);
    return;
  }
}

void TabBarController::tabBarItemsChanged() {
  if (!tabBar_) return;
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (auto& c : tabs_) items.push_back(c->tabBarItem());
  tabBar_->setItems(items);
  if (auto selected = selectedViewController()) tabBar_->setSelectedItem(selected->tabBarItem());
}

void TabBarController::updateTabBarVisibility() {
  if (!tabBar_) return;
  auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
  bool hide = nav && nav->hidesBottomBar();
  // The bar is shown or hidden only when the wanted state changes; the content frame is recomputed
  // every time.
  if (hide != hiddenForPush_) {
    hiddenForPush_ = hide;
    tabBar_->setHidden(hide);
  }
  if (content_) content_->setFrame(contentFrame());
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childViewControllersForAppearance()
    const {
  std::shared_ptr<ViewController> selected = selectedViewController();
  // Forwards appearance only to the selected child, and only while its view is inside the content
  // view, so a child not yet installed gets no calls.
  if (!selected || !content_ || !selected->viewIfLoaded() ||
      selected->viewIfLoaded()->superview() != content_) {
    return {};
  }
  return {selected};
}

std::shared_ptr<ViewController> TabBarController::childViewControllerForStatusBarHidden() const {
  return selectedViewController();
}

std::shared_ptr<ViewController> TabBarController::childViewControllerForStatusBarStyle() const {
  return selectedViewController();
}

}  // namespace ui
