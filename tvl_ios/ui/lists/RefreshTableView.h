// An older table wrapper with the refreshing table's interface whose refresh operations do
// nothing (no screen creates it); only its hit-test hole, loseResponseBounds, has an effect.
// Main thread only.
#pragma once

#include <functional>

#include "platform/ui/lists/table_view.h"

class RefreshTableView : public ui::TableView {
 public:
  using RefreshBlock = std::function<void()>;

  using ui::TableView::TableView;

  const RefreshBlock& headerRefresh() const { return headerRefresh_; }
  void setHeaderRefresh(RefreshBlock block) { headerRefresh_ = std::move(block); }
  const RefreshBlock& footerRefresh() const { return footerRefresh_; }
  void setFooterRefresh(RefreshBlock block) { footerRefresh_ = std::move(block); }
  ui::Rect loseResponseBounds() const { return loseResponseBounds_; }
  void setLoseResponseBounds(const ui::Rect& bounds) { loseResponseBounds_ = bounds; }

  void setHeadRefresh(RefreshBlock headerRefresh, RefreshBlock footerRefresh);
  void setHeadRefresh(RefreshBlock headerRefresh);
  void addRefresh() {}
  void triggerRefresh() {}
  void triggerFootRefresh() {}
  void downRefresh() {}

  // Inside the bounds and outside loseResponseBounds.
  bool pointInside(ui::Point point, const ui::Event* event) const override;

 private:
  RefreshBlock headerRefresh_;
  RefreshBlock footerRefresh_;
  ui::Rect loseResponseBounds_;
};
