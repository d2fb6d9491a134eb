/*
 * Gives headers and footers a shared life cycle. Moving into a scroll view registers the component
 * as a weak scroll observer, sizes it to the scroll view's width and calls attached; moving out
 * unregisters it and calls detaching. setState stores the state, counts each entry into and exit
 * from Refreshing, and hands the old state to stateDidChange. runRefreshingBlock uses that count
 * to drop a block queued for a refresh that has since ended.
 */
#include "platform/kits/refresh/refresh_component.h"

#include "platform/base/run_loop.h"

namespace kits {

RefreshComponent::RefreshComponent(double height)
    : View(ui::Rect(0, 0, 0, height)), height_(height) {
  setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  setBackgroundColor(ui::Color::clearColor());
  setOpaque(false);
}

std::shared_ptr<RefreshComponent> RefreshComponent::self() {
  return std::static_pointer_cast<RefreshComponent>(sharedView());
}

std::shared_ptr<ui::ScrollView> RefreshComponent::scrollView() const {
  return std::dynamic_pointer_cast<ui::ScrollView>(superview());
}

void RefreshComponent::willMoveToSuperview(View* newSuperview) {
  // Runs on every move, including a move to another scroll view, so the old scroll view stops
  // notifying before the new one starts.
  if (auto old = scrollView()) {
    old->removeScrollObserver(this);
    detaching(*old);
  }
}

void RefreshComponent::didMoveToSuperview() {
  std::shared_ptr<ui::ScrollView> sv = scrollView();
  if (!sv) return;
  sv->setAlwaysBounceVertical(true);
  std::shared_ptr<RefreshComponent> me = self();
  sv->addScrollObserver(std::weak_ptr<ui::ScrollViewObserver>(me));
  // Keeps the vertical position and takes the scroll view's width; attached may move the strip
  // further, as the header does.
  setFrame(ui::Rect(0, frame().minY(), sv->bounds().width(), height_));
  attached(*sv);
}

void RefreshComponent::setState(RefreshState state) {
  if (state == state_) return;
  RefreshState old = state_;
  state_ = state;
  // Example: begin (count 1), then end (count 2) before the main loop turns. The queued run
  // captured 1, sees 2 and skips. Changes to Pulling or NoMoreData leave the count alone.
  if (state == RefreshState::Refreshing || old == RefreshState::Refreshing) ++refreshGeneration_;
  stateDidChange(old);
}

void RefreshComponent::runRefreshingBlock(double delay) {
  std::weak_ptr<RefreshComponent> weak = self();
  unsigned long generation = refreshGeneration_;
  auto run = [weak, generation] {
    auto me = weak.lock();
    if (!me || me->refreshGeneration_ != generation || !me->isRefreshing()) return;
    // A copy: the block may replace itself.
    Block block = me->refreshingBlock_;
    if (block) block();
  };
  if (delay > 0) {
    base::dispatchAfter(delay, run);
  } else {
    base::dispatchMain(run);
  }
}

}  // namespace kits
