/*
 * Installs and drives the collection's refresh components. setHeadRefresh stores the callbacks and
 * calls addRefresh, which builds a fresh header or footer for each callback that is non-empty at
 * that moment. The remaining methods forward to the shared helpers.
 */
#include "tvl_ios/ui/lists/TVLRefreshCollectionView.h"

#include "platform/kits/refresh/refresh_normal_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "tvl_ios/ui/lists/TVLRefreshSupport.h"

void TVLRefreshCollectionView::setHeadRefresh(RefreshBlock headerRefresh,
                                              RefreshBlock footerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  footerRefresh_ = std::move(footerRefresh);
  addRefresh();
}

// Any footer callback stored earlier stays, so addRefresh installs a new footer for it too.
void TVLRefreshCollectionView::setHeadRefresh(RefreshBlock headerRefresh) {
  headerRefresh_ = std::move(headerRefresh);
  addRefresh();
}

void TVLRefreshCollectionView::addRefresh() {
  auto self = std::static_pointer_cast<TVLRefreshCollectionView>(sharedView());
  // A component whose callback is empty is not installed, and one installed earlier is left in
  // place.
  if (headerRefresh_) {
    auto header = kits::RefreshNormalHeader::headerWithRefreshingBlock(
        refreshCallback(self, &TVLRefreshCollectionView::headerRefresh));
    // Only the time label is hidden; the state text stays visible.
    header->lastUpdatedTimeLabel()->setHidden(true);
    kits::setRefreshHeader(*this, header);
  }
  if (footerRefresh_) {
    kits::setRefreshFooter(*this,
                           kits::RefreshAutoFooter::footerWithRefreshingBlock(
                               refreshCallback(self, &TVLRefreshCollectionView::footerRefresh)));
  }
}

void TVLRefreshCollectionView::downRefresh() {
  endRefreshingHeaderAndFooter(*this);
}

void TVLRefreshCollectionView::triggerHeaderRefresh() {
  beginHeaderRefreshing(*this);
}

void TVLRefreshCollectionView::triggerFootRefresh() {
  beginFooterRefreshing(*this);
}

std::shared_ptr<kits::RefreshHeader> TVLRefreshCollectionView::header() const {
  return kits::refreshHeader(*this);
}

std::shared_ptr<kits::RefreshAutoFooter> TVLRefreshCollectionView::footer() const {
  return kits::refreshFooter(*this);
}

bool TVLRefreshCollectionView::pointInside(ui::Point point, const ui::Event*) const {
  // Answering false for points in the hole lets those touches fall through to the views behind.
  return takesTouchOutsideHole(bounds(), loseResponseBounds_, point);
}
