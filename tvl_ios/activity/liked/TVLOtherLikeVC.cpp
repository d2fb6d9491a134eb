/*
 * Lists the activities liked by the user in userID_, one section per record, in a pull-to-refresh
 * table. Each request manager is created lazily through screenManager and answers back to this
 * screen. Deleting a row removes it from likeList_ and the table at once, then sends the un-like;
 * its success refreshes the whole list. Likes go through a launch gate that stores activityID_
 * before sending the like request. Tapping a row opens the activity's web detail page.
 */
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr const char* kStatisticsPage = "OtherLikePage";

}  // namespace

// Starts with an empty array, so the table shows zero sections before the first answer.
TVLOtherLikeVC::TVLOtherLikeVC() : likeList_(std::make_unique<base::Value>(base::Value::array())) {}

TVLOtherLikeVC::~TVLOtherLikeVC() = default;

const std::shared_ptr<TVLActivityCollectListAPIManager>& TVLOtherLikeVC::activityAPIManager() {
  // The interceptor is set only when the manager is first created; it routes this manager's
  // response to managerAfterPerformSuccessWithResponse.
  if (!activityAPIManager_)
    screenManager(activityAPIManager_)->setInterceptor(selfAs<TVLOtherLikeVC>());
  return activityAPIManager_;
}
const std::shared_ptr<TVLCollectActivityAPIManager>& TVLOtherLikeVC::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}
const std::shared_ptr<TVLDelCollectActivityAPIManager>& TVLOtherLikeVC::delActAPIManager() {
  return screenManager(delActAPIManager_);
}

void TVLOtherLikeVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  *likeList_ = base::Value::array();
  createNavBarViewTitle("TA喜欢的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);

  std::weak_ptr<TVLOtherLikeVC> weak = selfAs<TVLOtherLikeVC>();
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, size.width, size.height - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setShowsVerticalScrollIndicator(false);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(weak.lock());
  myTableView_->setDelegate(weak.lock());
  // The pull-down refreshes the list and the pull-up loads the next page; both lambdas hold only a
  // weak pointer to the screen.
  myTableView_->setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) screen->activityAPIManager()->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->activityAPIManager()->loadNextPage();
      });
  view()->addSubview(myTableView_);

  // The rows' launch button is hidden, so nothing runs this gate.
  launchGate_ = TVLLaunchGate::create(
      TVLLaunchGate::Site::kOtherLikedList, weak,
      {[weak] {
         auto screen = weak.lock();
         return screen ? screen->activityAPIManager()->isOnInvite() : std::string();
       },
       [weak] {
         auto screen = weak.lock();
         return screen ? screen->activityAPIManager()->inviteID() : std::string();
       },
       [weak](const std::string& activityID) {
         auto screen = weak.lock();
         if (!screen) return;
         screen->activityID_ = activityID;
         screen->collectionAPIManager()->loadData();
       }});

  // Whichever way the list request ends, the success and failure handlers hide this HUD.
  chatShowHudInView(view(), "加载中...");
  activityAPIManager()->loadData();
}

void TVLOtherLikeVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLOtherLikeVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
}

void TVLOtherLikeVC::deleteLikedActivity(long section) {
  // Ignores out-of-range sections. The record's activityID is read before the erase, because
  // paramsForApi uses actCollectID_ for the un-like.
  if (section < 0 || section >= static_cast<long>(likeList_->size())) return;
  actCollectID_ = TVLDetailText((*likeList_)[section], "activityID");
  likeList_->erase(likeList_->begin() + section);
  // The model row is erased before the section is deleted, so the section count the table reads
  // afterwards matches.
  myTableView_->beginUpdates();
  myTableView_->deleteSections({section}, ui::TableViewRowAnimation::Left);
  myTableView_->endUpdates();
  delActAPIManager()->loadData();
}

// --- Requests.

base::Value TVLOtherLikeVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == activityAPIManager_.get()) {
    return {{"userID", userID_}, {"pn", 1}, {"ps", TVLActivityCollectListAPIManager::kPageSize}};
  }
  // Likes and un-likes are the signed-in user's, for the row acted on.
  if (&manager == delActAPIManager_.get()) return TVLActivityLikeParams(actCollectID_);
  // Covers the like manager: activityID_ is the one the launch gate stored just before loadData.
  return TVLActivityLikeParams(activityID_);
}

void TVLOtherLikeVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  TVLLog::info("成功：\n%@", manager.methodName());
  hideChatHud();
  if (&manager == activityAPIManager_.get()) {
    // Created before the rows change and resumed only after the reload and the exception view are
    // settled.
    TVLDroppedLoadMore loadMore(*activityAPIManager_, *myTableView_);
    *likeList_ = activityAPIManager_->playListArray();
    myTableView_->downRefresh();
    if (activityAPIManager_->noMoreData()) {
      if (auto footer = myTableView_->footer()) footer->endRefreshingWithNoMoreData();
    }
    myTableView_->reloadData();
    // An empty list shows exception view type 3 without a retry; any other result hides the
    // exception view.
    if (likeList_->empty()) {
      showExceptionViewType(3, nullptr);
    } else {
      hiddenExceptionView();
    }
    loadMore.resume();
  } else if (&manager == delActAPIManager_.get()) {
    // After an un-like, the list is fetched again from the server.
    activityAPIManager()->refreshData();
  } else if (&manager == collectionAPIManager_.get()) {
    chatShowHint("已喜欢");
    launchGate_->setIsCollected(true);
  }
}

void TVLOtherLikeVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  TVLLog::info("失败：\n%@", manager.methodName());
  // Any failed request ends the refresh indicators and leaves the rows as they are.
  myTableView_->downRefresh();
}

void TVLOtherLikeVC::managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                            const AIFURLResponsePtr& response) {
  if (&manager != activityAPIManager_.get()) return;
  // Only the list manager's responses go on to the cached-first-page refresh.
  TVLRefreshAfterCachedFirstPage(*activityAPIManager_, response, myTableView_);
}

// --- The table.

std::optional<long> TVLOtherLikeVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  return static_cast<long>(likeList_->size());
}

long TVLOtherLikeVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLOtherLikeVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLOtherLikeCellReuseIdentifer));
  if (!cell) {
    cell = TVLPlayListViewCellFromNib();
    cell->setReuseIdentifier(kTVLOtherLikeCellReuseIdentifer);
  }
  // The record is copied by value, so the launch block keeps its own record after likeList_
  // changes.
  base::Value record = (*likeList_)[indexPath.section];
  cell->setData(record);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Poster taps are off and the launch button is hidden in this list.
  cell->posterImageView->setUserInteractionEnabled(false);
  cell->InvitationButton->setHidden(true);
  std::weak_ptr<TVLLaunchGate> gate = launchGate_;
  cell->setInvitBtnBlock([gate, record] {
    if (auto strong = gate.lock()) strong->run(record);
  });
  return cell;
}

std::optional<double> TVLOtherLikeVC::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                              const ui::IndexPath&) {
  return TVLPlayListViewCell::kRowHeight;
}

std::optional<double> TVLOtherLikeVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

std::optional<double> TVLOtherLikeVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return 0.01;
}

void TVLOtherLikeVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                             const ui::IndexPath& indexPath) {
  // Opens the activity's detail page from its activityLink; the page is pushed only when the
  // screen sits in a navigation controller.
  const base::Value& record = (*likeList_)[indexPath.section];
  auto page = std::make_shared<TVLBaseWebViewController>();
  page->setTitleString(kTVLActivityDetailTitle);
  page->setDataSource(record);
  page->setLoadUrlString(TVLDetailText(record, "activityLink"));
  if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}
