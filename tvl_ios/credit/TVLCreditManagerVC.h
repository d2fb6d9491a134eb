// "Tamblet余额": the signed-in user's credit balance, the recharge packages the server offers
// and the way to the page on earning credit. A package's price opens the recharge screen for
// it. Balance and packages are asked for once, when the view loads. Created with a plain
// constructor and pushed; it hides the tab bar. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/credit/TVLCreditManagerAPIManager.h"
#include "tvl_ios/credit/TVLCreditRechargeCell.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

inline constexpr const char* kTVLCreditRechargeCellIdentifier = "TVLCreditRechargeCellIdentifier";

class TVLCreditManagerVC : public TVLBaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public RTAPIManagerApiCallBackDelegate {
 public:
  TVLCreditManagerVC();
  ~TVLCreditManagerVC() override;

  void viewDidLoad() override;
  void initNavigationBar();
  // Dismisses what the screen presented first.
  void backAction() override;
  // A package's price (its tag is the row): pushes the recharge screen for that package.
  void goCharge(const std::shared_ptr<ui::Button>& sender);
  // The header's "how to earn" strip: the web page of the last answer's "getCreditUrl".
  void studyGetCredit();

  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;

  // Null until the view loads.
  const std::shared_ptr<ui::TableView>& creditListTableV() const { return creditListTableV_; }
  // The answer's "creditList"; empty before one came.
  const base::Value& creditLists() const { return *creditLists_; }
  // The answer's "data"; null before one came.
  const base::Value& creditInitDict() const { return *creditInitDict_; }
  const std::shared_ptr<TVLCreditManagerAPIManager>& creditManagerAPIManager();
  const std::shared_ptr<TVLCreditRechargeHeader>& creditTableHeaderView() const {
    return creditTableHeaderView_;
  }

 private:
  std::shared_ptr<ui::TableView> creditListTableV_;
  std::unique_ptr<base::Value> creditLists_;
  std::unique_ptr<base::Value> creditInitDict_;
  std::shared_ptr<TVLCreditManagerAPIManager> creditManagerAPIManager_;
  std::shared_ptr<TVLCreditRechargeHeader> creditTableHeaderView_;
};
