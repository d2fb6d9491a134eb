// The board's requests: checking in before every list load, the list and its pages, the filter
// choices, checking out and posting the mood line.
#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/input/TVLInputBarPosted.h"

// Checks in first with state 1; the list loads only after the check-in succeeds, in
// onCheckedInOrOut. Both callbacks hide the HUD.
void TVLWantToPlayViewController::requestData() {
  chatShowHudInView(view(), "");
  playState_ = 1;
  playStateManager()->loadData();
}

void TVLWantToPlayViewController::requestNextPageData() {
  // The page number comes from the manager's nextPageNumber when it asks for parameters.
  playListManager()->loadNextPage();
}

void TVLWantToPlayViewController::reloadFilterData(const base::Value& selection) {
  // Groups are read by position, sex first and order second, not by their "key". A text that
  // matches nothing leaves the current code as it is. For example, 女 with 按距离远近 gives sex_ 1 and
  // type_ 2.
  const base::Value& chosenSex = base::member(base::element(selection, 0), "value");
  if (chosenSex == "男") {
    sex_ = 0;
  } else if (chosenSex == "女") {
    sex_ = 1;
  } else if (chosenSex == "全部") {
    sex_ = -1;
  }
  const base::Value& chosenType = base::member(base::element(selection, 1), "value");
  if (chosenType == "按登录时间") {
    type_ = 1;
  } else if (chosenType == "按距离远近") {
    type_ = 2;
  }
}

void TVLWantToPlayViewController::onFilterChosen(const base::Value& selection) {
  // The codes must change before the load, because paramsForApi reads them then.
  reloadFilterData(selection);
  loadFirstPageForFilter();
}

void TVLWantToPlayViewController::loadFirstPageForFilter() {
  // The list manager refuses while it loads; the choice goes out once that answer is in, so
  // the rows end up matching the chips.
  if (playListManager()->isLoading()) {
    filterPending_ = true;
    return;
  }
  // Cleared before loading, so the answer's own check does not start another load.
  filterPending_ = false;
  playListManager()->loadData();
}

base::Value TVLWantToPlayViewController::paramsForApi(RTAPIBaseManager& manager) {
  std::string userID = TVLUserPassport::getUserID();
  if (&manager == playListManager_.get()) {
    base::Value params = {{"userID", userID},
                          {"sex", sex_},
                          {"type", type_},
                          {"pn", playListManager_->nextPageNumber()},
                          {"ps", TVLIwantPlayAPIManager::kPageSize}};
    // Only distance order sends the stored position.
    if (type_ == 2) {
      base::Value location = TVLUserPassport::getCurrentCLLocation();
      params["lng"] = base::member(location, "longitude");
      params["lat"] = base::member(location, "latitude");
    }
    return params;
  }
  if (&manager == playStateManager_.get()) return {{"userID", userID}, {"state", playState_}};
  if (&manager == releaseManager_.get()) return {{"userID", userID}, {"content", content_}};
  // Any other manager gets null parameters.
  return nullptr;
}

void TVLWantToPlayViewController::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == playListManager_.get()) {
    TVLLog::info("成功：\n%@", manager.methodName());
    onListAnswered();
  } else if (&manager == playStateManager_.get()) {
    onCheckedInOrOut();
  } else if (&manager == releaseManager_.get()) {
    onMoodLinePosted();
  }
}

void TVLWantToPlayViewController::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  TVLLog::info("失败：\n%@", manager.methodName());
  hideChatHud();
  // Ends pull-to-refresh on any failure, including check-in and posting.
  myTableView_->downRefresh();
  if (&manager == playListManager_.get()) {
    // Only this failure screen offers a retry, and the retry reruns the whole check-in then list
    // sequence.
    showListException(2);
    // A filter chosen during the failed load still goes out.
    if (filterPending_) loadFirstPageForFilter();
  } else if (&manager == releaseManager_.get()) {
    // The bar emptied itself when it handed the line over; give it back so nothing is lost.
    inputToolbarView()->textView()->setText(content_);
  }
}

void TVLWantToPlayViewController::onListAnswered() {
  *dataSource_ = playListManager_->playList();
  // An empty answer shows exception type 3, which has no retry.
  if (dataSource_->empty()) {
    showListException(3);
  } else {
    hiddenExceptionView();
  }
  myTableView_->downRefresh();
  if (playListManager_->noMoreData()) {
    // Marks the end only when the table has a footer.
    if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
  }
  myTableView_->reloadData();
  // Sends the filter chosen while this page was loading.
  if (filterPending_) loadFirstPageForFilter();
}

void TVLWantToPlayViewController::showListException(unsigned long type) {
  std::function<void()> retry;
  if (type == 2) {
    // Held weakly so the retry does not keep the board alive.
    std::weak_ptr<TVLWantToPlayViewController> weak = selfAs<TVLWantToPlayViewController>();
    retry = [weak] {
      if (auto board = weak.lock()) board->requestData();
    };
  }
  showExceptionViewType(type, std::move(retry));
  exceptionView()->setListBeneath(myTableView_);
}

void TVLWantToPlayViewController::onCheckedInOrOut() {
  base::NotificationCenter::defaultCenter().postNotificationName(
      KTVLWantPlayStateChangeNotification);
  // Checking out returns to the root and loads nothing; checking in goes on to the list.
  if (playState_ == 2) {
    if (auto navigation = navigationController()) {
      navigation->popToRootViewControllerAnimated(true);
    }
    return;
  }
  playListManager()->loadData();
}

void TVLWantToPlayViewController::onMoodLinePosted() {
  // Then checks in and reloads the list through requestData.
  TVLInputBarPosted(*inputToolbarView(), view());
  requestData();
}

std::optional<bool> TVLWantToPlayViewController::inputButtonPressed(const std::string& text) {
  // Empty text only shows a toast and sends nothing.
  if (text.empty()) {
    TVLToastOnWindow("内容不能为空");
    return false;
  }
  // Kept for the release parameters and for restoring the bar if posting fails.
  content_ = text;
  chatShowHudInView(view(), "");
  releaseManager()->loadData();
  return true;
}

std::optional<bool> TVLWantToPlayViewController::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>&) {
  // Returns false for every text view.
  return false;
}
