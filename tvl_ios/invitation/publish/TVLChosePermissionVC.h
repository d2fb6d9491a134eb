// Who can see a new invitation: friends, circles (friends of friends) and strangers, each
// visible (2) or hidden (1), at least one always visible. The caller gives the states and the
// audience sizes; every time the screen goes away ChoseItemBlock gets the states back (a toggle
// stores "2" or "1"; readers take the integer value). Sends no request. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLChosePermissionVC : public TVLBaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  using ChoseItemBlock = std::function<void(const base::Value& dataSource)>;

  TVLChosePermissionVC();
  ~TVLChosePermissionVC() override;

  // {"friends", "circles", "strangers"}.
  void setDataSource(const base::Value& dataSource);
  const base::Value& dataSource() const { return *dataSource_; }
  void setFriendsNum(long friendsNum) { friendsNum_ = friendsNum; }
  void setMutualFriendsNum(long mutualFriendsNum) { mutualFriendsNum_ = mutualFriendsNum; }
  void setStrangerNum(long strangerNum) { strangerNum_ = strangerNum; }
  long strangerNum() const { return strangerNum_; }
  void setChoseItemBlock(ChoseItemBlock block) { choseItemBlock_ = std::move(block); }

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

  // True when two audiences are hidden, so hiding one more would leave none.
  bool willCheck() const;
  // The check button of `row` (0 friends, 1 circles, 2 strangers).
  void toggle(long row);

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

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
  std::unique_ptr<base::Value> dataSource_;
  long friendsNum_ = 0;
  long mutualFriendsNum_ = 0;
  long strangerNum_ = 0;
  ChoseItemBlock choseItemBlock_;
  std::shared_ptr<ui::TableView> myTableView_;
};
