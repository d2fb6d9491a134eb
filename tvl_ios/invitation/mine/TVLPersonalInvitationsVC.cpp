/*
 * Implements the screen shared by the launched and signed-up invitation lists, with the list and
 * delete requests reporting back through the screen's delegate methods. viewDidLoad builds the
 * table and starts the list load under a HUD; successful list answers reach the subclass through
 * listArrived, and a cached first page is asked again from the network. A swipe removes the row,
 * stores its invitation id in InvCollectID_ and sends the delete, whose parameters read that id;
 * success and failure of the delete both reload the list. Every section lookup goes through
 * section(), so a subclass that splits the list overrides it together with sectionCount().
 */
#include "tvl_ios/invitation/mine/TVLPersonalInvitationsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Near-zero height given to every section header and footer, so sections sit with almost no gap
// between them.
constexpr double kPersonalInvitationsThinHeight = 0.01;

}  // namespace

// The list starts as an empty array, so row counts and hasRecords() see zero rows before the first
// answer; the three strings are kept as pointers, not copied.
template <class L, class D>
TVLPersonalInvitationsVC<L, D>::TVLPersonalInvitationsVC(const char* title, const char* pageName,
                                                         const char* reuseIdentifier)
    : title_(title),
      pageName_(pageName),
      reuseIdentifier_(reuseIdentifier),
      invitationsList_(std::make_unique<base::Value>(base::Value::array())) {
  setHidesBottomBarWhenPushed(true);
}

template <class L, class D>
TVLPersonalInvitationsVC<L, D>::~TVLPersonalInvitationsVC() = default;

template <class L, class D>
const std::shared_ptr<L>& TVLPersonalInvitationsVC<L, D>::invitationAPIManager() {
  // The screen becomes the list manager's interceptor only when that manager is first made; this
  // is how managerAfterPerformSuccessWithResponse sees its responses, while the delete manager
  // gets no interceptor.
  if (!invitationAPIManager_)
    screenManager(invitationAPIManager_)->setInterceptor(selfAs<TVLPersonalInvitationsVC>());
  return invitationAPIManager_;
}

template <class L, class D>
const std::shared_ptr<D>& TVLPersonalInvitationsVC<L, D>::delInvAPIManager() {
  return screenManager(delInvAPIManager_);
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // The swipe holds the screen only weakly, so a swipe arriving after the screen is gone deletes
  // nothing.
  std::weak_ptr<TVLPersonalInvitationsVC> weak = selfAs<TVLPersonalInvitationsVC>();
  swipe_ = TVLDeleteSwipe::create([weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
    if (auto screen = weak.lock()) screen->deleteItem(cell);
  });

  ui::Rect bounds = view()->bounds();
  // The table starts below the navigation bar and takes the rest of the height, e.g. a 667-point
  // view with a 64-point bar gives a 603-point table at y 64.
  invitaitonTable_ = TVLPersonalListTable(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight), weak,
      weak);
  // The subclass attaches its pull-down and footer actions before the table goes on screen.
  setUpTable(*invitaitonTable_);
  view()->addSubview(invitaitonTable_);

  createNavBarViewTitle(title_, "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  // The only first load starts here, under a loading HUD that the list's success or failure
  // callback hides.
  reqInvitationAPI();
  view()->setBackgroundColor(rgbColor(247, 247, 247));
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Paired with endPage below under the same page name, so the statistics time each visit.
  kits::UsageStatistics::shared().beginPage(pageName_);
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(pageName_);
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::reqInvitationAPI() {
  chatShowHudInView(view(), "加载中...");
  invitationAPIManager()->loadData();
}

template <class L, class D>
base::Value TVLPersonalInvitationsVC<L, D>::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == invitationAPIManager_.get()) {
    // The list request carries only the signed-in user's id.
    return {{"userID", TVLUserPassport::getUserID()}};
  }
  if (&manager == delInvAPIManager_.get()) {
    // InvCollectID_ was set by deleteItem just before loadData, so the delete targets the swiped
    // row's invitation.
    base::Value params = {{"userID", TVLUserPassport::getUserID()}, {"inviteID", InvCollectID_}};
    base::logLine(base::LogLevel::kInfo, AIFLogLineText("", manager.methodName(), params));
    return params;
  }
  // Any other manager gets an empty parameter object.
  return base::Value::object();
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::managerAfterPerformSuccessWithResponse(
    RTAPIBaseManager& manager, const AIFURLResponsePtr& response) {
  if (&manager == invitationAPIManager_.get()) {
    // Only list responses pass here: a first page served from the cache is shown, then the table
    // asks the network again.
    TVLRefreshAfterCachedFirstPage(*invitationAPIManager_, response, invitaitonTable_);
  }
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == delInvAPIManager_.get()) {
    // A finished delete reloads the list from the server before the subclass hook runs; the delete
    // showed no HUD, so none is hidden.
    invitationAPIManager()->refreshData();
    deleteSucceeded();
    return;
  }
  // Managers other than the list and delete ones are ignored.
  if (&manager != invitationAPIManager_.get()) return;
  hideChatHud();
  listArrived(manager);
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  // The HUD is hidden for any failure, whether list or delete.
  hideChatHud();
  // A failed list load is logged by the subclass and the table's downRefresh runs; a failed delete
  // reloads the list so the row the swipe removed comes back.
  if (&manager == invitationAPIManager_.get()) {
    logListFailure(manager);
    invitaitonTable_->downRefresh();
  } else if (&manager == delInvAPIManager_.get()) {
    invitationAPIManager()->refreshData();
  }
  // After any failure: the load-failed view (2) when no section has rows, otherwise any exception
  // view is hidden so the existing rows stay visible.
  showExceptionOverEmptyList(2);
}

template <class L, class D>
base::Value* TVLPersonalInvitationsVC<L, D>::section(long index) {
  // Default layout: section 0 is the whole list and every other index has no records; subclasses
  // with more sections override this.
  return index == 0 ? invitationsList_.get() : nullptr;
}

template <class L, class D>
bool TVLPersonalInvitationsVC<L, D>::hasRecords() {
  // Every section up to sectionCount() is checked; a null or non-array section counts as empty,
  // e.g. sections [] and [x] still give true.
  for (long index = 0; index < sectionCount(); ++index) {
    base::Value* rows = section(index);
    if (rows && rows->is_array() && !rows->empty()) return true;
  }
  return false;
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::showExceptionOverEmptyList(long emptyType) {
  if (hasRecords()) {
    hiddenExceptionView();
  } else {
    showExceptionViewType(emptyType, nullptr);
  }
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell) {
  std::optional<ui::IndexPath> indexPath = invitaitonTable_->indexPathForCell(cell);
  // TVLTakeRecordAt takes the record out of its section, so the row goes before the request is
  // sent.
  std::optional<base::Value> record =
      indexPath ? TVLTakeRecordAt(*invitaitonTable_, section(indexPath->section), *indexPath)
                : std::nullopt;
  // A cell no longer in the table, or a row without a record, ends here with no request.
  if (!record) return;
  base::logLine(base::LogLevel::kInfo, base::format("%ld", indexPath->row));
  // Stored before loadData because paramsForApi reads it while the request is built; a record
  // without a text id gives an empty id.
  InvCollectID_ = TVLRecordInviteID(*record);
  delInvAPIManager()->loadData();
}

template <class L, class D>
long TVLPersonalInvitationsVC<L, D>::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&,
                                                           long index) {
  base::Value* rows = section(index);
  return rows ? static_cast<long>(rows->size()) : 0;
}

template <class L, class D>
std::shared_ptr<ui::TableViewCell> TVLPersonalInvitationsVC<L, D>::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // A row index past its section's end still gets a cell, configured with this shared empty
  // record.
  static const base::Value kNoRecord = base::Value::object();
  base::Value* rows = section(indexPath.section);
  bool inside = rows && indexPath.row < static_cast<long>(rows->size());
  return TVLPersonalInvitationRow(*tableView, reuseIdentifier_,
                                  inside ? (*rows)[indexPath.row] : kNoRecord, swipe_,
                                  selfAs<TVLPersonalInvitationsVC>());
}

template <class L, class D>
std::optional<double> TVLPersonalInvitationsVC<L, D>::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  return TVLInvitationListCell::kRowHeight;
}

template <class L, class D>
std::optional<double> TVLPersonalInvitationsVC<L, D>::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kPersonalInvitationsThinHeight;
}

template <class L, class D>
std::optional<double> TVLPersonalInvitationsVC<L, D>::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kPersonalInvitationsThinHeight;
}

template <class L, class D>
void TVLPersonalInvitationsVC<L, D>::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                             const ui::IndexPath& indexPath) {
  base::Value* rows = section(indexPath.section);
  // Taps outside the section's records are ignored.
  if (!rows || indexPath.row >= static_cast<long>(rows->size())) return;
  TVLPushInvitationDetail(*this, (*rows)[indexPath.row], indexPath);
}

// The members are defined in this file, so only these two explicit instantiations, the launched
// and the signed-up pair, can be used.
template class TVLPersonalInvitationsVC<TVLSendInvitationsAPIManager,
                                        TVLDelSendInvitationAPIManager>;
template class TVLPersonalInvitationsVC<TVLSignUpInvitationsAPIManager,
                                        TVLDelSignUpInvitationManager>;
