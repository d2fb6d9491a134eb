// The about screen: the application's icon and version over one row that opens the user
// agreement, and the publisher's notice at the bottom. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

// Serves as its own table's data source and delegate; viewDidLoad hands the table a shared pointer
// to this controller through selfAs.
class TVLAboutViewController : public TVLBaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  // Hides the tab bar whenever this screen is pushed.
  TVLAboutViewController() { setHidesBottomBarWhenPushed(true); }

  // Null until viewDidLoad has built the table.
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

  void viewDidLoad() override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  // Header for a table `width` wide; all of its sizes scale with width over 375.
  std::shared_ptr<ui::View> headerView(double width) const;
  // Adds the two notice lines straight to the view rather than to the table, so they do not scroll
  // with it.
  void addNotice(double width);

  std::shared_ptr<ui::TableView> myTableView_;
};
