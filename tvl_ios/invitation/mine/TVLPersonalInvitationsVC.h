// What "我发起的" and "我报名的" share: a grouped table of invitation rows under the screen's bar,
// a first page from the cache shown at once and then asked again from the network, a tap opening
// the detail and the avatar the user's page, a left swipe deleting at once (no confirmation) with
// every answer of that request reloading the list, and the exception views: after a success the
// nothing-found view over a list without invitations, after a failure the load-failed view over
// an empty list, neither with a button. The lists differ in how an answer fills their sections
// (the subclasses). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

// ListManager is the list's paged manager, DeleteManager the request that deletes one of its
// invitations; both are made on first use with the screen as delegate and parameter source.
template <class ListManager, class DeleteManager>
class TVLPersonalInvitationsVC : public TVLBaseViewController,
                                 public RTAPIManagerApiCallBackDelegate,
                                 public RTAPIManagerParamSourceDelegate,
                                 public RTAPIManagerInterceptor,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  ~TVLPersonalInvitationsVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<ListManager>& invitationAPIManager();
  const std::shared_ptr<DeleteManager>& delInvAPIManager();
  const std::shared_ptr<TVLRefreshTableView>& invitaitonTable() const { return invitaitonTable_; }
  // The records shown: the subclass says how they fall into sections.
  const base::Value& invitationsList() const { return *invitationsList_; }
  const std::string& InvCollectID() const { return InvCollectID_; }

  // No confirmation: the row goes, then the request.
  void deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 protected:
  // The bar's title, the usage statistics' page name and the rows' reuse identifier.
  TVLPersonalInvitationsVC(const char* title, const char* pageName, const char* reuseIdentifier);

  // Gives the table its pull-down (and footer) actions.
  virtual void setUpTable(TVLRefreshTableView& table) = 0;
  // A successful list answer, after the HUD went: fills invitationsList() and the table.
  virtual void listArrived(RTAPIBaseManager& manager) = 0;
  virtual void logListFailure(RTAPIBaseManager& manager) = 0;
  virtual void deleteSucceeded() {}
  // The sections: by default one, holding the whole list.
  virtual long sectionCount() const { return 1; }
  // The records of a section; null for a section that does not exist.
  virtual base::Value* section(long index);

  bool hasRecords();
  // Over an empty list, `emptyType` (3 nothing found, 2 load failed); otherwise none.
  void showExceptionOverEmptyList(long emptyType);
  base::Value& records() { return *invitationsList_; }
  TVLInvitationListReformer& reformer() { return invitationListReformer_; }

 private:
  void reqInvitationAPI();

  const char* title_;
  const char* pageName_;
  const char* reuseIdentifier_;
  std::shared_ptr<ListManager> invitationAPIManager_;
  std::shared_ptr<DeleteManager> delInvAPIManager_;
  std::shared_ptr<TVLRefreshTableView> invitaitonTable_;
  std::shared_ptr<TVLDeleteSwipe> swipe_;
  std::unique_ptr<base::Value> invitationsList_;
  TVLInvitationListReformer invitationListReformer_;
  std::string InvCollectID_;
};
