// The collection twin of the refreshing table (no screen creates it): the plain pull-down
// header (arrow, spinner and state text, no time) and the plain loading footer without text.
// loseResponseBounds is a hole through which touches pass to the views behind. Main thread
// only.
#pragma once

#include <functional>
#include <memory>

#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/lists/collection_view.h"

class TVLRefreshCollectionView : public ui::CollectionView {
 public:
  using RefreshBlock = std::function<void()>;

  using ui::CollectionView::CollectionView;

  const RefreshBlock& headerRefresh() const { return headerRefresh_; }
  void setHeaderRefresh(RefreshBlock block) { headerRefresh_ = std::move(block); }
  const RefreshBlock& footerRefresh() const { return footerRefresh_; }
  void setFooterRefresh(RefreshBlock block) { footerRefresh_ = std::move(block); }
  ui::Rect loseResponseBounds() const { return loseResponseBounds_; }
  void setLoseResponseBounds(const ui::Rect& bounds) { loseResponseBounds_ = bounds; }

  void setHeadRefresh(RefreshBlock headerRefresh, RefreshBlock footerRefresh);
  void setHeadRefresh(RefreshBlock headerRefresh);
  void addRefresh();
  void downRefresh();
  void triggerHeaderRefresh();
  void triggerFootRefresh();

  std::shared_ptr<kits::RefreshHeader> header() const;
  std::shared_ptr<kits::RefreshAutoFooter> footer() const;

  // Inside the bounds and outside loseResponseBounds.
  bool pointInside(ui::Point point, const ui::Event* event) const override;

 private:
  RefreshBlock headerRefresh_;
  RefreshBlock footerRefresh_;
  ui::Rect loseResponseBounds_;
};
