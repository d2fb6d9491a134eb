/*
 * Thin wrappers over a scroll view's attached header and footer that skip whichever is absent,
 * plus the hole test used by pointInside.
 */
#include "tvl_ios/ui/lists/TVLRefreshSupport.h"

#include "platform/kits/refresh/scroll_view_refresh.h"

void endRefreshingHeaderAndFooter(const ui::ScrollView& scrollView) {
  if (auto header = kits::refreshHeader(scrollView)) header->endRefreshing();
  if (auto footer = kits::refreshFooter(scrollView)) footer->endRefreshing();
}

void beginHeaderRefreshing(const ui::ScrollView& scrollView) {
  if (auto header = kits::refreshHeader(scrollView)) header->beginRefreshing();
}

void beginFooterRefreshing(const ui::ScrollView& scrollView) {
  if (auto footer = kits::refreshFooter(scrollView)) footer->beginRefreshing();
}

bool takesTouchOutsideHole(const ui::Rect& bounds, const ui::Rect& hole, ui::Point point) {
  // A point inside both the bounds and the hole is rejected, so the hole wins.
  return bounds.contains(point) && !hole.contains(point);
}
