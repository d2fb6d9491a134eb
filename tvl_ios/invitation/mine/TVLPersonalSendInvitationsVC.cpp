#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"

#include "platform/base/notification_center.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"

TVLPersonalSendInvitationsVC::TVLPersonalSendInvitationsVC()
    : TVLPersonalInvitationsVC("我发起的", kPageName, kCellReuseIdentifier) {}

void TVLPersonalSendInvitationsVC::setUpTable(TVLRefreshTableView& table) {
  std::weak_ptr<TVLPersonalSendInvitationsVC> weak = selfAs<TVLPersonalSendInvitationsVC>();
  table.setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) screen->invitationAPIManager()->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->invitationAPIManager()->loadNextPage();
      });
}

void TVLPersonalSendInvitationsVC::listArrived(RTAPIBaseManager& manager) {
  TVLLog::info("我发起的邀约列表拉取 成功");
  TVLSendInvitationsAPIManager& pages = *invitationAPIManager();
  TVLRefreshTableView& table = *invitaitonTable();
  TVLDroppedLoadMore loadMore(pages, table);
  table.downRefresh();
  base::Value answer = manager.fetchDataWithReformer(&reformer());
  if (!answer.is_array()) return;
  if (pages.isLoadNextPage()) {
    for (base::Value& record : answer) records().push_back(std::move(record));
  } else {
    records() = std::move(answer);
  }
  showExceptionOverEmptyList(3);
  if (pages.noMoreData()) {
    if (auto footer = table.footer()) footer->endRefreshingWithNoMoreData();
  }
  table.reloadData();
  loadMore.resume();
}

void TVLPersonalSendInvitationsVC::logListFailure(RTAPIBaseManager&) {
  TVLLog::info("我发起的邀约列表拉取 失败");
}

void TVLPersonalSendInvitationsVC::deleteSucceeded() {
  base::NotificationCenter::defaultCenter().postNotificationName(kTVLMySendDeleteOneNotification);
}
