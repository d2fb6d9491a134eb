// "TA的邀约": another user's invitations as the signed-in user sees them: under "——— 正发起的 ———"
// the invitation that user is launching now, under "——— 参与的 ———" the invitations that user
// took part in, without those the user hid ("hidden" "2"). Each answer of the two requests
// (sent side by side at the start and on each pull-down) sets its own half of the page, also to
// nothing, and the load-more footer follows the joined list. Created with std::make_shared;
// setUserID before the push. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteListAPIManager.h"
#include "tvl_ios/invitation/joined/TVLOngoingInviteManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLOtherActivityVC : public TVLBaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public RTAPIManagerApiCallBackDelegate,
                           public RTAPIManagerParamSourceDelegate {
 public:
  TVLOtherActivityVC();
  ~TVLOtherActivityVC() override;

  const std::string& userID() const { return userID_; }
  void setUserID(std::string userID) { userID_ = std::move(userID); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use with the screen as delegate and parameter source.
  const std::shared_ptr<TVLOngoingInviteManager>& ongoingManager();
  const std::shared_ptr<TVLJoinInviteListAPIManager>& inviteAPIManager();
  // Null before the view loads.
  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const base::Value& invitationData() const { return *invitationData_; }
  const base::Value& participateList() const { return *participateList_; }
  bool hasInvit() const { return hasInvit_; }
  bool hasPart() const { return hasPart_; }

  void reqInvitationAPI();
  void reqNextInvitationAPI();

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
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  void initalizedProperty();
  void setupNavBar();
  void loadBaseUI();
  void showEvaluations(const std::string& inviteID);
  // O: 1 with an ongoing invitation; N: the joined entries shown.
  long ongoingSections() const { return hasInvit_ ? 1 : 0; }
  long joinedSections() const;
  // The joined entry of a section, or null for a section that is not one.
  const base::Value* joinedEntry(long section) const;

  std::string userID_;
  std::shared_ptr<TVLOngoingInviteManager> ongoingManager_;
  std::shared_ptr<TVLJoinInviteListAPIManager> inviteAPIManager_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::unique_ptr<base::Value> invitationData_;
  std::unique_ptr<base::Value> participateList_;
  bool hasInvit_ = false;
  bool hasPart_ = false;
};
