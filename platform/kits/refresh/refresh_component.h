// The common part of pull-to-refresh headers and loading footers: a strip of a scroll view
// (table or collection) outside its content that watches the scroll view's offset, size, inset
// and dragging (as a ui::ScrollViewObserver, leaving the delegate slot to the screen) and moves
// between states. Entering Refreshing runs the refreshing block (each kind says when);
// endRefreshing returns to Idle.
//
// A component is attached by becoming a subview of its scroll view (see scroll_view_refresh.h),
// which holds it; while attached it lets the scroll view bounce vertically. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/views/view.h"

namespace kits {

enum class RefreshState {
  Idle,
  // A header pulled far enough: letting go refreshes.
  Pulling,
  Refreshing,
  // A footer after the last page.
  NoMoreData,
};

class RefreshComponent : public ui::View, public ui::ScrollViewObserver {
 public:
  using Block = std::function<void()>;

  explicit RefreshComponent(double height);

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  const Block& refreshingBlock() const { return refreshingBlock_; }
  void setRefreshingBlock(Block block) { refreshingBlock_ = std::move(block); }

  virtual void beginRefreshing() = 0;
  virtual void endRefreshing() = 0;

  // The scroll view this component is attached to, or null.
  std::shared_ptr<ui::ScrollView> scrollView() const;

  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;

 protected:
  // Changes the state and lets the subclass show it.
  void setState(RefreshState state);
  virtual void stateDidChange(RefreshState old) {}
  // Called once attached to `scrollView` (place the strip, take inset) and before leaving it.
  virtual void attached(ui::ScrollView& scrollView) {}
  virtual void detaching(ui::ScrollView& scrollView) {}
  // Runs the refreshing block after `delay` seconds (0: on the next turn of the main loop),
  // unless refreshing ended before.
  void runRefreshingBlock(double delay);

  double height() const { return height_; }

 private:
  std::shared_ptr<RefreshComponent> self();

  double height_;
  RefreshState state_ = RefreshState::Idle;
  Block refreshingBlock_;
  // Bumped whenever refreshing starts or ends, so a pending block of an ended refresh stays put.
  unsigned long refreshGeneration_ = 0;
};

}  // namespace kits
