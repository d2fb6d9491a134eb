// "联系人": the contacts the server keeps for the signed-in user, 100 to a page, newest pages
// appended by the footer. A first page from the cache is shown at once and the pull-down then
// starts by itself to ask the network. The search is local over the pages loaded so far. A
// left swipe deletes a contact at once (no confirmation): from the main list the row leaves
// the list manager's own rows, so no later page brings it back; from the search results it
// leaves only the results until the next refresh. Every delete answer reloads the first page;
// a success also posts KTVLDeleteContactsNotification, a refusal shows "删除联系人失败". A tap
// opens the person's page. An empty list shows the nothing-found view without a button; a
// failed load with nothing to show the load-failed view with its retry. The friends tab pushes
// it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/people/contacts/TVLLinkmanAPIManagers.h"
#include "tvl_ios/people/person_search/TVLPersonSearchListVC.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLDeleteSwipe;

class TVLContactsVC : public TVLPersonSearchListVC,
                      public RTAPIManagerApiCallBackDelegate,
                      public RTAPIManagerParamSourceDelegate,
                      public RTAPIManagerInterceptor {
 public:
  static constexpr const char* kCellReuseIdentifier = "TVLContactsTableViewCellReuseIdentifier";
  static constexpr const char* kPageName = "FriendListPage";

  TVLContactsVC();
  ~TVLContactsVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<TVLLinkmanListAPIManager>& contactAPIManager();
  const std::shared_ptr<TVLDeleteLinkmanAPIManager>& deleteAPIManager();

  // The rows of the main list: the list manager's own contactsList().
  const base::Value& contactsArray();
  // The id whose deletion was sent last ("" before any).
  const std::string& contactID() const { return contactID_; }

  void requestData();
  void refreshData();
  void requestNextPageData();
  // The swiped row out of the table showing it, then the delete request.
  void deleteCommet(const std::shared_ptr<kits::SwipeTableCell>& cell);

  const base::Value& searchedRows() const override;
  const char* searchNameKey() const override { return "linkmanName"; }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<TVLLinkmanListAPIManager> contactAPIManager_;
  std::shared_ptr<TVLDeleteLinkmanAPIManager> deleteAPIManager_;
  std::shared_ptr<TVLDeleteSwipe> swipe_;
  std::string contactID_;
};
