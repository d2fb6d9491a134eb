/*
 * Posts a header refresh after a cached first page arrives, and records whether a footer load-more
 * was dropped so it can be restarted once the fresh answer is shown.
 */
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"

#include "platform/base/run_loop.h"

void TVLRefreshAfterCachedFirstPage(const RTAPIPagedManager& manager,
                                    const AIFURLResponsePtr& response,
                                    const std::weak_ptr<TVLRefreshTableView>& table) {
  // A null response, a live answer or a next-page request all return early without posting.
  if (!response || !response->isCache() || manager.isLoadNextPage()) return;
  base::RunLoop::main().post([table] {
    if (auto refreshTable = table.lock()) refreshTable->triggerHeaderRefresh();
  });
}

TVLDroppedLoadMore::TVLDroppedLoadMore(const RTAPIPagedManager& manager, TVLRefreshTableView& table)
    : manager_(manager), table_(table) {
  auto footer = table.footer();
  // Counts as dropped only while the footer still spins and the manager's request was not a next
  // page.
  dropped_ = footer && footer->isRefreshing() && !manager.isLoadNextPage();
}

void TVLDroppedLoadMore::resume() const {
  if (dropped_ && !manager_.noMoreData()) table_.triggerFootRefresh();
}
