// "约会评价": one invitation another user took part in, with every evaluation given in it,
// read-only: a summary row, then one row per evaluation, whose author shows in full only when it
// is the viewed user. Asked as the signed-in user; pull down to ask again. Each answer with data
// replaces the summary and the evaluation rows (also with none); a failure keeps what is shown.
// Created with the invitation and the viewed user, then pushed. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoAPIManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLSeeOtherJoinInviteEvaluateViewController : public TVLBaseViewController,
                                                    public ui::TableViewDataSource,
                                                    public ui::TableViewDelegate,
                                                    public RTAPIManagerApiCallBackDelegate,
                                                    public RTAPIManagerParamSourceDelegate {
 public:
  TVLSeeOtherJoinInviteEvaluateViewController(std::string inviteID, std::string userID);
  ~TVLSeeOtherJoinInviteEvaluateViewController() override;

  const std::string& inviteID() const { return inviteID_; }
  const std::string& userID() const { return userID_; }

  void viewDidLoad() override;

  // Made on first use with the screen as delegate and parameter source.
  const std::shared_ptr<TVLJoinInviteInfoAPIManager>& joinInviteInfoAPIManager();
  // Null before the view loads.
  const std::shared_ptr<TVLRefreshTableView>& joinInviteInfoTabVC() const {
    return joinInviteInfoTabVC_;
  }
  const base::Value& joinInviteInfoDict() const { return *joinInviteInfoDict_; }
  const base::Value& joinInviteListArray() const { return *joinInviteListArray_; }

  // The height of an evaluation's row: its "height" + 20; 0 for an entry that is not a
  // non-empty dictionary or has no "height".
  static double rowHeightForEvaluation(const base::Value& evaluation);

  void reqJoinInviteInfoAPI();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;

 private:
  std::function<void()> retry();

  std::string inviteID_;
  std::string userID_;
  std::shared_ptr<TVLJoinInviteInfoAPIManager> joinInviteInfoAPIManager_;
  std::shared_ptr<TVLRefreshTableView> joinInviteInfoTabVC_;
  std::unique_ptr<base::Value> joinInviteInfoDict_;
  std::unique_ptr<base::Value> joinInviteListArray_;
};
