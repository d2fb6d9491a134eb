/*
 * Shows the signed-in user's launched invitations as one paged table section. viewDidLoad builds
 * the table with pull-to-refresh and load-more handlers, then starts the first load under a hud.
 * The list manager is created on first use with this screen as its interceptor, and its answers
 * land in managerCallAPIDidSuccess, which appends a next page to invitationsList_ or replaces the
 * list. Swiping a row takes its record out, stores its invite id in InvCollectID_ and runs the
 * delete manager. paramsForApi tells the two managers apart by address and reads that id, so the
 * id must be set before the delete loads.
 */
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Header and footer height of the single section, kept just above zero rather than at zero.
constexpr double kPersonalSendInvitationsNoHeight = 0.01;

}  // namespace

TVLPersonalSendInvitationsVC::TVLPersonalSendInvitationsVC()
    : invitationsList_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

TVLPersonalSendInvitationsVC::~TVLPersonalSendInvitationsVC() = default;

const std::shared_ptr<TVLSendInvitationsAPIManager>&
TVLPersonalSendInvitationsVC::invitationAPIManager() {
  // The interceptor is registered only when the list manager is first made, so it is registered
  // once. The delete manager gets none.
  if (!invitationAPIManager_)
    screenManager(invitationAPIManager_)->setInterceptor(selfAs<TVLPersonalSendInvitationsVC>());
  return invitationAPIManager_;
}

const std::shared_ptr<TVLDelSendInvitationAPIManager>&
TVLPersonalSendInvitationsVC::delInvAPIManager() {
  return screenManager(delInvAPIManager_);
}

void TVLPersonalSendInvitationsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Each closure below holds only this weak pointer and does nothing once the screen is gone, so
  // the swipe handler and the table do not keep the screen alive.
  std::weak_ptr<TVLPersonalSendInvitationsVC> weak = selfAs<TVLPersonalSendInvitationsVC>();
  swipe_ = TVLDeleteSwipe::create([weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
    if (auto screen = weak.lock()) screen->deleteItem(cell);
  });

  ui::Rect bounds = view()->bounds();
  // The frame starts at kTVLNavBarHeight and is shortened by the same amount, so the table fills
  // the view below the bar and ends at the view's bottom.
  invitaitonTable_ = TVLPersonalListTable(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight), weak,
      weak);
  // The first handler reloads from the first page; the second asks the manager for the next page.
  invitaitonTable_->setHeadRefresh(
      [weak] {
        if (auto screen = weak.lock()) screen->invitationAPIManager()->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->reqNextInvitationAPI();
      });
  view()->addSubview(invitaitonTable_);

  createNavBarViewTitle("我发起的", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  reqInvitationAPI();
  view()->setBackgroundColor(rgbColor(247, 247, 247));
}

void TVLPersonalSendInvitationsVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLPersonalSendInvitationsVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLPersonalSendInvitationsVC::reqInvitationAPI() {
  chatShowHudInView(view(), "加载中...");
  invitationAPIManager()->loadData();
}

void TVLPersonalSendInvitationsVC::reqNextInvitationAPI() {
  invitationAPIManager()->loadNextPage();
}

// Both managers call here and are matched by address. The list needs only userID. The delete also
// sends InvCollectID_, which deleteItem sets just before loadData. Any other manager gets an empty
// object.
base::Value TVLPersonalSendInvitationsVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == invitationAPIManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}};
  }
  if (&manager == delInvAPIManager_.get()) {
    base::Value params = {{"userID", TVLUserPassport::getUserID()}, {"inviteID", InvCollectID_}};
    base::logLine(base::LogLevel::kInfo, AIFLogLineText("", manager.methodName(), params));
    return params;
  }
  return base::Value::object();
}

void TVLPersonalSendInvitationsVC::managerAfterPerformSuccessWithResponse(
    RTAPIBaseManager& manager, const AIFURLResponsePtr& response) {
  if (&manager == invitationAPIManager_.get()) {
    // Only list responses are passed to TVLRefreshAfterCachedFirstPage; delete responses are
    // ignored here.
    TVLRefreshAfterCachedFirstPage(*invitationAPIManager_, response, invitaitonTable_);
  }
}

void TVLPersonalSendInvitationsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // A delete success reloads the list and posts the notification. It returns before the hud and
  // exception-view handling below, which apply only to list answers.
  if (&manager == delInvAPIManager_.get()) {
    invitationAPIManager()->refreshData();
    base::NotificationCenter::defaultCenter().postNotificationName(kTVLMySendDeleteOneNotification);
    return;
  }
  if (&manager != invitationAPIManager_.get()) return;
  hideChatHud();
  TVLLog::info("我发起的邀约列表拉取 成功");
  // The load-more guard is made before the table changes. loadMore.resume() is reached only when
  // the reformed answer is an array.
  TVLDroppedLoadMore loadMore(*invitationAPIManager_, *invitaitonTable_);
  invitaitonTable_->downRefresh();
  base::Value records = manager.fetchDataWithReformer(&invitationListReformer_);
  // For a non-array answer the list and table stay as they were; only the head refresh has been
  // ended.
  if (!records.is_array()) return;
  // A next page is appended and anything else replaces the list. For example, 20 rows plus a next
  // page of 20 gives 40 rows, while a pull-to-refresh leaves just the new first page.
  if (invitationAPIManager_->isLoadNextPage()) {
    for (base::Value& record : records) invitationsList_->push_back(std::move(record));
  } else {
    *invitationsList_ = std::move(records);
  }
  if (!invitationsList_->empty()) {
    hiddenExceptionView();
  } else {
    // Type 3 is used for an empty successful answer, apart from type 2, which showFailureState
    // uses after a failure.
    showExceptionViewType(3, nullptr);
  }
  // When the manager reports no more data, the footer is put into its no-more-data state before
  // the reload.
  if (invitationAPIManager_->noMoreData()) {
    if (auto footer = invitaitonTable_->footer()) footer->endRefreshingWithNoMoreData();
  }
  invitaitonTable_->reloadData();
  loadMore.resume();
}

// The hud is hidden for a failure from either manager. A failed delete reloads the list from the
// server, after deleteItem has already taken the row out locally.
void TVLPersonalSendInvitationsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  hideChatHud();
  if (&manager == invitationAPIManager_.get()) {
    TVLLog::info("我发起的邀约列表拉取 失败");
    invitaitonTable_->downRefresh();
  } else if (&manager == delInvAPIManager_.get()) {
    invitationAPIManager()->refreshData();
  }
  showFailureState();
}

void TVLPersonalSendInvitationsVC::showFailureState() {
  // After a failure, rows that are already loaded stay visible; the failure view appears only over
  // an empty list.
  if (!invitationsList_->empty()) {
    hiddenExceptionView();
  } else {
    showExceptionViewType(2, nullptr);
  }
}

void TVLPersonalSendInvitationsVC::deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell) {
  // A cell the table cannot place yields no path. Then no record is taken and no request is sent.
  std::optional<ui::IndexPath> indexPath = invitaitonTable_->indexPathForCell(cell);
  std::optional<base::Value> record =
      indexPath ? TVLTakeRecordAt(*invitaitonTable_, invitationsList_.get(), *indexPath)
                : std::nullopt;
  if (!record) return;
  base::logLine(base::LogLevel::kInfo, base::format("%ld", indexPath->row));
  // InvCollectID_ must be set before loadData because paramsForApi reads it when the request is
  // built.
  InvCollectID_ = TVLRecordInviteID(*record);
  delInvAPIManager()->loadData();
}

long TVLPersonalSendInvitationsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                         long) {
  return static_cast<long>(invitationsList_->size());
}

std::shared_ptr<ui::TableViewCell> TVLPersonalSendInvitationsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  static const base::Value kNoRecord = base::Value::object();
  // A row past the end of the list is drawn from an empty object instead of indexing out of range.
  bool inside = indexPath.row < static_cast<long>(invitationsList_->size());
  return TVLPersonalInvitationRow(*tableView, kCellReuseIdentifier,
                                  inside ? (*invitationsList_)[indexPath.row] : kNoRecord, swipe_,
                                  selfAs<TVLPersonalSendInvitationsVC>());
}

std::optional<double> TVLPersonalSendInvitationsVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLInvitationListCell::kRowHeight;
}

std::optional<double> TVLPersonalSendInvitationsVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kPersonalSendInvitationsNoHeight;
}

std::optional<double> TVLPersonalSendInvitationsVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kPersonalSendInvitationsNoHeight;
}

void TVLPersonalSendInvitationsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                           const ui::IndexPath& indexPath) {
  // Taps on rows beyond the list size are ignored.
  if (indexPath.row >= static_cast<long>(invitationsList_->size())) return;
  TVLPushInvitationDetail(*this, (*invitationsList_)[indexPath.row], indexPath);
}
