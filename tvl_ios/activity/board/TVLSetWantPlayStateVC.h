// "今晚我有空": one switch, "重复进入不再提示", on meaning the check-in prompt is not shown again.
// Each time the page is about to show it reads the session store's do-not-remind value (a
// stored "0" turns the switch on; nothing stored turns it off and stores "1"); each flip stores
// "1" (off) or "0" (on). Nothing in the client opens it. Created with std::make_shared; main
// thread only.
#pragma once

#include <memory>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/board/TVLWantPlaySwitchRow.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLSetWantPlayStateVC : public TVLBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  TVLSetWantPlayStateVC();
  ~TVLSetWantPlayStateVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  bool isShowWantMsg() const { return isShowWantMsg_; }
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  // Stores the switch and reloads.
  void changeSwitch();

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

 private:
  bool isShowWantMsg_ = false;
  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<TVLWantPlaySwitchRow> row_;
};
