// The pull-down header: a strip above the content. Dragged down past its height it becomes
// Pulling; let go there (or turn the mouse wheel up at the top), it becomes Refreshing, widens the
// top inset by its height (so it stays in view) and runs the refreshing block on the next turn of
// the main loop. endRefreshing gives the inset back and notes the time of the last update.
//
// This one shows a state text (a title per state) and the time of the last update in two
// labels; either may be hidden. Subclasses add an arrow and a spinner, or animated images.
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/kits/refresh/refresh_component.h"
#include "platform/ui/controls/label.h"

namespace kits {

class RefreshHeader : public RefreshComponent {
 public:
  static constexpr double kHeight = 54;

  RefreshHeader();
  // A header that runs `block` when it refreshes.
  static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(Block block);

  // Starts refreshing as a pull would (showing the header when attached).
  void beginRefreshing() override;
  void endRefreshing() override;

  // How far the content is pulled down, in header heights (0 when not pulled).
  double pullingPercent() const { return pullingPercent_; }

  const std::shared_ptr<ui::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<ui::Label>& lastUpdatedTimeLabel() const { return lastUpdatedTimeLabel_; }
  // The state text for `state` ("下拉可以刷新", "松开立即刷新", "正在刷新数据中..." by default).
  void setTitle(const std::string& title, RefreshState state);
  std::string titleForState(RefreshState state) const;
  // When refreshing last ended (seconds since 1970), if ever.
  std::optional<double> lastUpdatedTime() const { return lastUpdatedTime_; }

  void layoutSubviews() override;
  void scrollViewContentOffsetDidChange(ui::ScrollView& scrollView, ui::Point oldOffset) override;
  void scrollViewPanStateDidChange(ui::ScrollView& scrollView,
                                   ui::GestureRecognizerState state) override;
  void scrollViewWheelDidPullPastTop(ui::ScrollView& scrollView) override;

 protected:
  void stateDidChange(RefreshState old) override;
  void attached(ui::ScrollView& scrollView) override;
  void detaching(ui::ScrollView& scrollView) override;
  virtual void pullingPercentDidChange() {}
  // The width the visible labels' texts take (0 when both are hidden), for placing images.
  double textWidth() const;

 private:
  void ensureLabels();
  void updateLabels();
  // Gives back the top inset taken while refreshing.
  void releaseInset(ui::ScrollView& scrollView);

  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<ui::Label> lastUpdatedTimeLabel_;
  bool labelsAdded_ = false;
  std::map<RefreshState, std::string> titles_;
  std::optional<double> lastUpdatedTime_;
  double pullingPercent_ = 0;
  double insetTaken_ = 0;
};

}  // namespace kits
