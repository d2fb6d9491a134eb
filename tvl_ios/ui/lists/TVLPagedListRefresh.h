// What a paged list's table does around a first page answered from the cache: the pull-down
// that follows it, and the load-more the footer began while that pull-down was out. Main thread
// only.
#pragma once

#include <memory>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

// For the interceptor's after-success hook of a list manager: when `response` came from the
// cache and was a first page, starts the table's header refresh on the next turn.
void TVLRefreshAfterCachedFirstPage(const RTAPIPagedManager& manager,
                                    const AIFURLResponsePtr& response,
                                    const std::weak_ptr<TVLRefreshTableView>& table);

// The manager runs one request at a time, so a load-more the footer began while a first page was
// on its way (that pull-down) was never sent, and the first page's downRefresh ends the footer.
// Made in the list's success callback before that downRefresh; resume() once the list shows the
// answer starts the footer again when there is more. Lives within the callback.
class TVLDroppedLoadMore {
 public:
  TVLDroppedLoadMore(const RTAPIPagedManager& manager, TVLRefreshTableView& table);
  void resume() const;

 private:
  const RTAPIPagedManager& manager_;
  TVLRefreshTableView& table_;
  bool dropped_;
};
