// "我参与的": the invitations the signed-in user took part in, one section per entry in the
// server's order (entries as the joined list sends them). Each row's eye hides or shows the
// invitation on the user's page for others; its tip opens the invitation detail to see or write
// the own evaluation. The list reloads its first page on every appearance. Created with
// std::make_shared and pushed; hides the tab bar. Main thread only.
//
// The hide request says no direction (the server flips), so the eyes ignore taps while one is
// under way: a double tap would otherwise flip the invitation twice.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLMyParticipateViewController : public TVLBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public RTAPIManagerApiCallBackDelegate,
                                       public RTAPIManagerParamSourceDelegate {
 public:
  TVLMyParticipateViewController();
  ~TVLMyParticipateViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use with the screen as delegate and parameter source.
  const std::shared_ptr<TVLJoinInviteListAPIManager>& inviteAPIManager();
  const std::shared_ptr<TVLHideOrShowInviteAPIManager>& hideAPIManager();
  // Null before the view loads.
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const base::Value& dataSource() const { return *dataSource_; }
  const std::string& inviteID() const { return inviteID_; }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;

 private:
  void initalizedProperty();
  void loadBaseUI();
  void requestData();
  void hideTapped(const ui::IndexPath& indexPath, const std::string& inviteID);
  void openDetail(const ui::IndexPath& indexPath, const std::string& inviteID);
  void listAnswered();
  void toggleAnswered();

  std::shared_ptr<TVLJoinInviteListAPIManager> inviteAPIManager_;
  std::shared_ptr<TVLHideOrShowInviteAPIManager> hideAPIManager_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::unique_ptr<base::Value> dataSource_;
  std::string inviteID_;
  std::optional<ui::IndexPath> editIndexPath_;
};
