// "约会评价": the evaluation of one ended invitation by its launcher or a participant. The
// invitation in the header cell (evaluation mode), the partners' evaluations, and, while the
// viewer has not evaluated ("ifEval" is not "1"), the level row, the text row (at most 100
// bytes) and "发表评价". A submit needs a text ("说点什么吧" otherwise); a successful one loads
// the record again, which decides the sections. Pull down to reload. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateCell.h"
#include "tvl_ios/invitation/shared/TVLEvaluationAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLEvaluteViewController : public TVLBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public RTAPIManagerApiCallBackDelegate,
                                 public RTAPIManagerParamSourceDelegate,
                                 public TVLEvaluateCellDelegate {
 public:
  static constexpr long kTextLimit = 100;

  explicit TVLEvaluteViewController(std::string invitationID);
  ~TVLEvaluteViewController() override;

  const std::string& invitationID() const { return invitationID_; }
  void viewDidLoad() override;

  // --- State, for the views and for tests.
  long evaluateState() const { return evaluateState_; }
  const std::optional<std::string>& evaluateContent() const { return evaluateContent_; }
  double orightHeigth() const { return orightHeigth_; }
  const std::string& ifEval() const { return ifEval_; }
  const base::Value& invitationDetailDatasource() const { return *invitationDetailDatasource_; }
  const base::Value& evaluateListsInfoArray() const { return *evaluateListsInfoArray_; }
  const std::shared_ptr<TVLRefreshTableView>& invitationDetailTableV() const {
    return invitationDetailTableV_;
  }
  // The section of the level and text rows; nullopt once the viewer has evaluated.
  std::optional<long> inputSection() const;

  // --- Actions.
  void commitAction();
  void gotoActivityH5();
  void reqInvitationDetailAPI();

  // --- The text row.
  void textFieldFrameChangedToHeight(double height) override;

  // --- Table.
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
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
  std::shared_ptr<ui::View> viewForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  bool hasRecord() const;
  void recordLoaded();
  std::shared_ptr<ui::TableViewCell> headerCell(const std::shared_ptr<ui::TableView>& tableView);
  std::shared_ptr<ui::TableViewCell> levelCell(const std::shared_ptr<ui::TableView>& tableView,
                                               const ui::IndexPath& indexPath);
  std::shared_ptr<ui::TableViewCell> textCell(const std::shared_ptr<ui::TableView>& tableView,
                                              const ui::IndexPath& indexPath);
  void pushPersonalPage(const std::string& userID);

  std::string invitationID_;
  long evaluateState_ = 1;
  std::optional<std::string> evaluateContent_;
  ui::IndexPath editIndexPath_{0, 0};
  double orightHeigth_ = 30.0;
  std::unique_ptr<base::Value> invitationDetailDatasource_;
  std::unique_ptr<base::Value> invitationDetailInfoDict_;
  std::unique_ptr<base::Value> evaluateListsInfoArray_;
  std::string ifEval_;
  std::shared_ptr<TVLRefreshTableView> invitationDetailTableV_;
  const std::shared_ptr<TVLEvaluateAPIManager>& evaluateAPIManager() {
    return screenManager(evaluateAPIManager_);
  }
  const std::shared_ptr<TVLSendInviteCommentAPIManager>& sendInviteCommentAPIManager() {
    return screenManager(sendInviteCommentAPIManager_);
  }

  std::shared_ptr<TVLEvaluateAPIManager> evaluateAPIManager_;
  std::shared_ptr<TVLSendInviteCommentAPIManager> sendInviteCommentAPIManager_;
  TVLInvitationEvaluateReformer evaluateReformer_;
};
