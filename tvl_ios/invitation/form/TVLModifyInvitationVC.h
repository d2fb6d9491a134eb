// Modifying a published invitation, pushed with the invitation id and the activity it is for
// ("posterImg", "activityName", "activityID", "activityTime", "activityAddress", "price",
// "activityLink"). The rows of the launch form show the invitation's values (loaded after the
// form defaults); the time may change once, while the server allows it, and a changed time
// needs a reason (the reason bar, at most 50 characters). Below, credit may be added (with the
// expected ranking of the new total) and the guarantee switched. "完成" saves only once both
// loads have succeeded (else it loads them again), after the checks; a save tells the client
// and returns to the root. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/attributed_string.h"
#include "tvl_ios/invitation/form/TVLInviteFormScreen.h"
#include "tvl_ios/invitation/form/TVLModifyInvAddCreditViewCell.h"
#include "tvl_ios/invitation/form/TVLUpdateInviteAPIManagers.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"
#include "tvl_ios/invitation/publish/TVLRankingAPIManager.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"

inline constexpr long kTVLModifyTimeAlertTag = 45670;
inline constexpr long kTVLModifyReasonAlertTag = 45671;
inline constexpr long kTVLModifyRechargeAlertTag = 45672;

class TVLModifyInvitationVC : public TVLInviteFormScreen,
                              public BHInputToolbarViewDelegate,
                              public TVLModifyInvAddCreditViewCellDelegate,
                              public TVLEnsureValueViewCellDelegate,
                              public ui::AlertViewDelegate {
 public:
  static constexpr long kTimeLabelTag = 30000;
  static constexpr long kTotalLabelTag = 20000;
  static constexpr long kRankLabelTag = 10000;
  static constexpr double kAddCreditLift = 150;
  static constexpr double kEnsureLift = 230;

  TVLModifyInvitationVC();
  ~TVLModifyInvitationVC() override;

  void setInvitationID(std::string invitationID) { invitationID_ = std::move(invitationID); }
  const std::string& invitationID() const { return invitationID_; }
  using TVLInviteFormScreen::setActivityInfo;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- State beyond the shared form.
  bool inviteTimeEditale() const { return inviteTimeEditale_; }
  bool timeIsChanged() const { return timeIsChanged_; }
  const std::optional<std::string>& eitReasonString() const { return eitReasonString_; }
  const std::string& payCreditNum() const { return payCreditNum_; }
  const std::optional<std::string>& addCreditNum() const { return addCreditNum_; }
  const std::string& totalCreditNum() const { return totalCreditNum_; }
  const std::string& rankNum() const { return rankNum_; }
  const std::string& ensureCreditNum() const { return ensureCreditNum_; }
  bool isAddCredit() const { return isAddCredit_; }
  bool isRequireApply() const { return isRequireApply_; }
  // Whether the form defaults and the invitation's values have both arrived.
  bool isLoaded() const { return defaultsLoaded_ && invitationLoaded_; }
  const std::shared_ptr<ui::View>& maskerView() const { return maskerView_; }
  const std::shared_ptr<ui::Button>& commitBtn() const { return commitBtn_; }
  // Made on first use (again after the screen went away).
  const std::shared_ptr<BHInputToolbarView>& inputToolbarView();
  const std::shared_ptr<TVLUpdateInviteInitAPIManager>& updateInitManager();
  const std::shared_ptr<TVLUpdateInviteAPIManager>& updateInviteAPIManager();
  const std::shared_ptr<TVLRankingAPIManager>& rankApiManager();

  // --- Operations.
  void commitAction();
  void hiddenKeyBoard();
  void setAddCreditNum(const std::string& addCreditNum);
  // `total` with the first `highlight` in 13-point dark grey; plain without one.
  static ui::AttributedString highlightStr(const std::string& highlight, const std::string& total);

  // --- Table.
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  // The rows of section 3 by what they are; none when not shown.
  std::optional<ui::IndexPath> addCreditIndexPath() const;
  ui::IndexPath guaranteeSwitchIndexPath() const;
  std::optional<ui::IndexPath> ensureIndexPath() const;

  // --- Delegates.
  void selectedItem(const std::shared_ptr<ui::DatePicker>& datePicker,
                    const std::string& item) override;
  using TVLInviteFormScreen::selectedItem;
  void clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView,
                            long buttonIndex) override;
  std::optional<bool> inputButtonPressed(const std::string& text) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  void addCreditTextFieldDidBeginEditing() override;
  void addCreditTextFieldDidEndEditing() override;
  void ensureValueTextFieldDidBeginEditing() override;
  void ensureValueTextFieldDidEndEditing() override;
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 protected:
  void onTimeTapped() override;

 private:
  void setupFooterView();
  void setupMasker();
  void invitationArrived();
  void rankingAnswered();
  void addCreditSwitched(bool on);
  void guaranteeSwitched(bool on);
  void insertOrDelete(const ui::IndexPath& row, bool insert);
  void liftView(double lift);
  void pushCreditManager();
  bool canCommit();
  base::Value saveParams();

  std::string invitationID_;
  bool inviteTimeEditale_ = false;
  bool timeIsChanged_ = false;
  std::optional<std::string> eitReasonString_;
  std::string pendingTime_;
  std::string payCreditNum_;
  std::optional<std::string> addCreditNum_;
  std::string totalCreditNum_;
  std::string rankNum_;
  std::string ensureCreditNum_;
  bool isAddCredit_ = false;
  bool isRequireApply_ = false;
  bool defaultsLoaded_ = false;
  bool invitationLoaded_ = false;

  std::shared_ptr<ui::View> maskerView_;
  std::shared_ptr<ui::View> footerView_;
  std::shared_ptr<ui::Button> commitBtn_;
  std::shared_ptr<BHInputToolbarView> inputToolbarView_;
  std::shared_ptr<TVLUpdateInviteInitAPIManager> updateInitManager_;
  std::shared_ptr<TVLUpdateInviteAPIManager> updateInviteAPIManager_;
  std::shared_ptr<TVLRankingAPIManager> rankApiManager_;
};
