/*
 * Stores refresh blocks whose addRefresh call is an empty inline. The one-argument setHeadRefresh
 * leaves footerRefresh as it was.
 */
#include "tvl_ios/ui/lists/RefreshTableView.h"

#include "tvl_ios/ui/lists/TVLRefreshSupport.h"

void RefreshTableView::setHeadRefresh(RefreshBlock headerRefresh, RefreshBlock footerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  footerRefresh_ = std::move(footerRefresh);
  addRefresh();
}

void RefreshTableView::setHeadRefresh(RefreshBlock headerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  addRefresh();
}

bool RefreshTableView::pointInside(ui::Point point, const ui::Event*) const {
  // Hit testing is decided by takesTouchOutsideHole on the bounds and loseResponseBounds_.
  return takesTouchOutsideHole(bounds(), loseResponseBounds_, point);
}
