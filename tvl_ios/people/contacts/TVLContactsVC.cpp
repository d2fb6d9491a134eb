/*
 * Runs the contacts screen over two request managers: the list manager, made with this screen as
 * its interceptor, and the delete manager. viewDidLoad creates the swipe delegate and the list
 * with its search, then starts the first load. A swipe reaches deleteCommet, which removes the
 * record from the rows of the table showing it and stores its id. The delete manager reads that id
 * through paramsForApi. Both answers to a delete reload the first page. The data-source methods
 * take their rows from rowsOf, so they serve the main table and the search-results table alike.
 */
#include "tvl_ios/people/contacts/TVLContactsVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/people/contacts/TVLContactsTableViewCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLDeletableList.h"
#include "tvl_ios/ui/lists/TVLPagedListRefresh.h"

TVLContactsVC::TVLContactsVC() {
  setHidesBottomBarWhenPushed(true);
}

TVLContactsVC::~TVLContactsVC() = default;

const std::shared_ptr<TVLLinkmanListAPIManager>& TVLContactsVC::contactAPIManager() {
  // The interceptor is set only on the call that finds no manager yet, so
  // managerAfterPerformSuccessWithResponse hears the list manager's answers.
  if (!contactAPIManager_)
    screenManager(contactAPIManager_)->setInterceptor(selfAs<TVLContactsVC>());
  return contactAPIManager_;
}

const std::shared_ptr<TVLDeleteLinkmanAPIManager>& TVLContactsVC::deleteAPIManager() {
  return screenManager(deleteAPIManager_);
}

const base::Value& TVLContactsVC::contactsArray() {
  return contactAPIManager()->contactsList();
}

const base::Value& TVLContactsVC::searchedRows() const {
  static const base::Value kNone = base::Value::array();
  // The member is read directly, not through contactAPIManager(), because this const method must
  // not make the manager; before it exists, search sees an empty array.
  return contactAPIManager_ ? contactAPIManager_->contactsList() : kNone;
}

void TVLContactsVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("联系人", "", std::nullopt, &TVLBaseViewController::backAction, nullptr);
  // Weak captures keep the swipe, refresh and load-more callbacks from holding the screen alive
  // after it is gone.
  std::weak_ptr<TVLContactsVC> weak = selfAs<TVLContactsVC>();
  swipe_ = TVLDeleteSwipe::create([weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
    if (auto screen = weak.lock()) screen->deleteCommet(cell);
  });
  buildListAndSearch(
      [weak] {
        if (auto screen = weak.lock()) screen->refreshData();
      },
      [weak] {
        if (auto screen = weak.lock()) screen->requestNextPageData();
      });
  // The first request comes after the list is built, so its answer has a table to reload.
  requestData();
}

void TVLContactsVC::viewWillAppear(bool animated) {
  TVLPersonSearchListVC::viewWillAppear(animated);
  // beginPage here and endPage on disappearing are paired by the same kPageName.
  kits::UsageStatistics::shared().beginPage(kPageName);
}

void TVLContactsVC::viewWillDisappear(bool animated) {
  TVLPersonSearchListVC::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kPageName);
}

void TVLContactsVC::requestData() {
  chatShowHudInView(view(), "加载中...");
  contactAPIManager()->loadData();
}

void TVLContactsVC::refreshData() {
  contactAPIManager()->refreshData();
}

void TVLContactsVC::requestNextPageData() {
  contactAPIManager()->loadNextPage();
}

void TVLContactsVC::deleteCommet(const std::shared_ptr<kits::SwipeTableCell>& cell) {
  bool fromResults = friendSearchDisplayController()->isShowingResults();
  // The cell is looked up in whichever table is on show: the results table while search results
  // are shown, otherwise the main list.
  std::shared_ptr<ui::TableView> table =
      fromResults ? friendSearchDisplayController()->searchResultsTableView() : myTableView();
  std::optional<ui::IndexPath> indexPath = table->indexPathForCell(cell);
  // A cell the table no longer shows gives no index, and nothing is deleted.
  if (!indexPath) return;
  // The rows come from the same source as the chosen table, so the index matches the record.
  base::Value* rows = fromResults ? &mutableSearchResults() : &contactAPIManager()->contactsList();
  std::optional<base::Value> record = TVLTakeRecordAt(*table, rows, *indexPath);
  // With no record taken there is no request; otherwise the row is gone before the server answers.
  if (!record) return;
  // The id is stored for paramsForApi, which the delete manager calls when loadData builds its
  // request.
  contactID_ = base::stringValue(*record, "linkmanID");
  deleteAPIManager()->loadData();
}

base::Value TVLContactsVC::paramsForApi(RTAPIBaseManager& manager) {
  // Managers are told apart by address, because this screen is the parameter source for both.
  if (&manager == contactAPIManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()},
            {"pn", 1},
            {"ps", TVLLinkmanListAPIManager::kPageSize}};
  }
  if (&manager == deleteAPIManager_.get()) {
    return {{"userID", TVLUserPassport::getUserID()}, {"contactID", contactID_}};
  }
  // Any other manager gets an empty object.
  return base::Value::object();
}

void TVLContactsVC::managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                           const AIFURLResponsePtr& response) {
  if (&manager == contactAPIManager_.get()) {
    TVLRefreshAfterCachedFirstPage(*contactAPIManager_, response, myTableView());
  }
}

void TVLContactsVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == deleteAPIManager_.get()) {
    // After a successful delete, the first page is loaded again and the removal is announced.
    refreshData();
    base::NotificationCenter::defaultCenter().postNotificationName(KTVLDeleteContactsNotification);
    return;
  }
  if (&manager != contactAPIManager_.get()) return;
  // loadMore lives through the whole update and is resumed only after reloadData, as the last
  // step.
  TVLDroppedLoadMore loadMore(*contactAPIManager_, *myTableView());
  hideAllChatHudInView(view());
  myTableView()->downRefresh();
  if (contactsArray().empty()) {
    // Type 3 is passed with a null action.
    showExceptionViewType(3, nullptr);
  } else {
    hiddenExceptionView();
  }
  if (contactAPIManager_->noMoreData()) {
    // The footer is marked finished only when the manager reports no more data and a footer
    // exists.
    if (auto footer = myTableView()->footer()) footer->endRefreshingWithNoMoreData();
  }
  myTableView()->reloadData();
  loadMore.resume();
}

void TVLContactsVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager == deleteAPIManager_.get()) {
    showFailMessage("删除联系人失败");
    refreshData();
    return;
  }
  if (&manager != contactAPIManager_.get()) return;
  hideChatHud();
  myTableView()->downRefresh();
  if (contactsArray().empty()) {
    // With nothing to show, type 2 gets a retry that refreshes through a weak capture.
    std::weak_ptr<TVLContactsVC> weak = selfAs<TVLContactsVC>();
    showExceptionViewType(2, [weak] {
      if (auto screen = weak.lock()) screen->refreshData();
    });
  } else {
    // On failure, rows already loaded stay on show.
    hiddenExceptionView();
  }
  base::logLine(base::LogLevel::kInfo, "联系人列表拉取 失败");
}

long TVLContactsVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long) {
  return static_cast<long>(rowsOf(tableView).size());
}

std::shared_ptr<ui::TableViewCell> TVLContactsVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TVLContactsTableViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kCellReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<TVLContactsTableViewCell>(ui::TableViewCellStyle::Default,
                                                      kCellReuseIdentifier);
  }
  cell->setDelegate(swipe_);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const base::Value& rows = rowsOf(tableView);
  // An index beyond the rows leaves the reused cell with its previous data.
  if (indexPath.row < static_cast<long>(rows.size())) cell->setData(rows[indexPath.row]);
  return cell;
}

void TVLContactsVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                            const ui::IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const base::Value& rows = rowsOf(tableView);
  // An index beyond the rows, or a screen without a navigation controller, opens nothing.
  if (indexPath.row >= static_cast<long>(rows.size()) || !navigationController()) return;
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  // The contact's "linkmanID" is used as the person's user id.
  personal->setUserID(base::stringValue(rows[indexPath.row], "linkmanID"));
  navigationController()->pushViewController(personal, true);
}
