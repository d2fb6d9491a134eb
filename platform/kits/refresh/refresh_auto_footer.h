// The footer that loads the next page by itself: a strip below the content (the bottom inset is
// widened by its height while attached). From Idle it starts refreshing when, during an upward
// scroll of content taller than the scroll view, it has come into view by
// triggerAutomaticallyRefreshPercent of its height (all of it by default); when the finger lifts
// after dragging past the end of the content (with content shorter than the scroll view, after
// any upward drag); or when beginRefreshing is called (subclasses: a tap). The refreshing block
// runs kRefreshDelay seconds after refreshing starts, unless it ended before.
// endRefreshing returns to Idle (also from NoMoreData); endRefreshingWithNoMoreData stops
// loading until resetNoMoreData or the next endRefreshing. This one draws nothing.
// Main thread only.
#pragma once

#include "platform/kits/refresh/refresh_component.h"

namespace kits {

class RefreshAutoFooter : public RefreshComponent {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kRefreshDelay = 0.5;

  RefreshAutoFooter();
  static std::shared_ptr<RefreshAutoFooter> footerWithRefreshingBlock(Block block);

  void beginRefreshing() override;
  void endRefreshing() override;
  void endRefreshingWithNoMoreData();
  void resetNoMoreData();

  // Whether scrolling to the end starts refreshing (true by default).
  bool isAutomaticallyRefresh() const { return automaticallyRefresh_; }
  void setAutomaticallyRefresh(bool automatic) { automaticallyRefresh_ = automatic; }
  double triggerAutomaticallyRefreshPercent() const { return triggerPercent_; }
  void setTriggerAutomaticallyRefreshPercent(double percent) { triggerPercent_ = percent; }

  void scrollViewContentOffsetDidChange(ui::ScrollView& scrollView, ui::Point oldOffset) override;
  void scrollViewContentSizeDidChange(ui::ScrollView& scrollView, ui::Size oldSize) override;
  void scrollViewPanStateDidChange(ui::ScrollView& scrollView,
                                   ui::GestureRecognizerState state) override;

 protected:
  void attached(ui::ScrollView& scrollView) override;
  void detaching(ui::ScrollView& scrollView) override;

 private:
  bool mayStart() const;

  bool automaticallyRefresh_ = true;
  double triggerPercent_ = 1.0;
  double insetTaken_ = 0;
};

}  // namespace kits
