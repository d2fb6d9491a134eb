// The discover tab's requests: the first load, refreshes and further pages, their answers, the
// filter options and the exception views.
#include <nlohmann/json.hpp>

#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"

void TVLPlayListVC::reqActivityData() {
  chatShowHudInView(view(), "加载中...");
  activityManager()->loadData();
  filterDataManager()->loadData();
}

void TVLPlayListVC::reqRefreshData() {
  if (TVLUserPassport::locationIsEnable() || kind_ != 2) {
    locationView_->setHidden(true);
    filterDataManager()->refreshData();
    activityManager()->refreshData();
    return;
  }
  locationView_->setHidden(false);
  view()->bringSubviewToFront(locationView_);
  // Nothing is sent, so no answer would end a pull-down started here.
  invitListView_->downRefresh();
}

void TVLPlayListVC::reqNextActivityData() {
  activityManager()->loadNextPage();
}

base::Value TVLPlayListVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == collectionAPIManager_.get()) return TVLActivityLikeParams(activityID_);
  if (&manager != activityManager_.get()) return base::Value::object();
  base::Value params = {{"userID", TVLUserPassport::getUserID()},
                        {"cityID", base::stringValue(TVLUserPassport::getCurrentCity(), "cityID")},
                        {"activityTime", activityTime_},
                        {"activityType", activityType_},
                        {"kind", kind_},
                        {"pn", 1},
                        {"ps", RTAPIPagedManager::kDefaultPageSize}};
  if (kind_ == 2) {
    base::Value location = TVLUserPassport::getCurrentCLLocation();
    params["lng"] = base::stringValue(location, "longitude");
    params["lat"] = base::stringValue(location, "latitude");
  }
  return params;
}

void TVLPlayListVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::info("成功：\n%@", manager.methodName());
  TVLDroppedLoadMore loadMore(*activityManager(), *invitListView_);
  endListIndicators(manager);
  hideChatHud();
  if (&manager == filterDataManager_.get()) {
    filterOptionsAnswered();
  } else if (&manager == activityManager_.get()) {
    activityListAnswered();
    loadMore.resume();
  } else if (&manager == collectionAPIManager_.get()) {
    launchGate_->setIsCollected(true);
    reqRefreshData();
  }
}

void TVLPlayListVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  endListIndicators(manager);
  hideChatHud();
  if (&manager != activityManager_.get()) return;
  if (!dataSource_->empty()) {
    hiddenExceptionView();
    return;
  }
  std::weak_ptr<TVLPlayListVC> weak = selfAs<TVLPlayListVC>();
  showListException(2, [weak] {
    if (auto screen = weak.lock()) screen->reqRefreshData();
  });
}

void TVLPlayListVC::endListIndicators(RTAPIBaseManager& manager) {
  // Only the list's own answers end them: the options often answer between the pull-down that
  // follows a cached page and its refresh, which would then never be asked.
  if (&manager == activityManager_.get()) invitListView_->downRefresh();
}

void TVLPlayListVC::managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                           const AIFURLResponsePtr& response) {
  if (&manager != activityManager_.get()) return;
  TVLRefreshAfterCachedFirstPage(*activityManager_, response, invitListView_);
}

void TVLPlayListVC::showListException(unsigned long type, std::function<void()> retry) {
  showExceptionViewType(type, std::move(retry));
  exceptionView()->setListBeneath(invitListView_);
  // Under the filter bar, so that the header and the filters stay usable.
  exceptionView()->setFrame(ui::Rect(0, kHeaderHeight, view()->bounds().width(),
                                     view()->bounds().height() - kHeaderHeight));
}

void TVLPlayListVC::applyOptions(TVLFilterDropBtton& button, const char* key, const Choice& choice,
                                 const char* unchosenLabel) {
  // An answer without options for this filter (failed on the server's side, or empty) leaves
  // the menu it had.
  const base::Value& options = base::member(*filterDataSource_, key);
  if (options.is_array() && !options.empty()) button.setMenus(options);
  if (!choice.value) {
    button.showTitle(unchosenLabel);
    return;
  }
  // The chosen option's label; an option the menu no longer has leaves the label as it was.
  for (const base::Value& option : button.menus()) {
    if (option.is_object() && base::stringValue(option, "value") == *choice.value) {
      button.showTitle(base::stringValue(option, "desc"));
      return;
    }
  }
}

void TVLPlayListVC::filterOptionsAnswered() {
  *filterDataSource_ = filterDataManager_->filterDataSource();
  applyOptions(*timeButton_, "activityTime", timeChoice_, kDefaultTime.title);
  applyOptions(*categoryButton_, "activityType", typeChoice_, kDefaultType.title);
  applyOptions(*otherButton_, "kind", kindChoice_, kDefaultKind.title);
}

void TVLPlayListVC::activityListAnswered() {
  *dataSource_ = activityManager_->activityListArray();
  inviteID_ = activityManager_->inviteID();
  TVLPostPlaylistRefresh(activityManager_->isOnInvite());
  if (!dataSource_->empty()) {
    hiddenExceptionView();
  } else {
    showListException(5, nullptr);
  }
  if (activityManager_->noMoreData()) {
    if (auto footer = invitListView_->footer()) footer->endRefreshingWithNoMoreData();
  }
  invitListView_->reloadData();

  base::UserDefaults& defaults = base::UserDefaults::standard();
  base::Value seen = defaults.objectForKey(kTVLisFirstIntoPlayList);
  if (seen.is_null() || (seen.is_string() && seen.get_ref<const std::string&>().empty())) {
    defaults.setObject("isFirst", kTVLisFirstIntoPlayList);
    showIndicatorView();
  }
}
