// Every member of a tribe, pushed from the tribe information with the member detail records
// (each with its "role" added): a row per record in the given order, the owner badged; a tap
// opens that person's page. The title counts the records given when the view loaded; the list
// is never refreshed. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLTribeMemberVC : public TVLBaseViewController,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate {
 public:
  TVLTribeMemberVC();
  ~TVLTribeMemberVC() override;

  void setTribeMemberAry(const base::Value& members);
  const base::Value& tribeMemberAry() const { return *tribeMemberAry_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

  void viewDidLoad() override;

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

 private:
  void setupNavigationBar();
  void loadBaseUI();

  std::unique_ptr<base::Value> tribeMemberAry_;
  std::shared_ptr<ui::TableView> myTableView_;
};
