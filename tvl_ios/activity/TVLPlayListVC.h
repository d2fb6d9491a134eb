// The discover tab's screen (tab 2). For now it shows the current city's first page of
// activities in activity rows, a tap on a row pushes the activity detail with the list's
// open-invitation state, and the bar's "搜索" presents activity search in its own navigation;
// the filters, paging and the launch buttons of the activities module grow here.
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/TVLActivityListAPIManager.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLPlayListVC : public TVLBaseViewController,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public RTAPIManagerApiCallBackDelegate,
                      public RTAPIManagerParamSourceDelegate {
 public:
  void viewDidLoad() override;
  void searchAction();

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<TVLActivityListAPIManager>& listManager();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<TVLActivityListAPIManager> listManager_;
};
