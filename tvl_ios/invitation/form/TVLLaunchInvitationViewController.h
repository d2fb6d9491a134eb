// The launch form: whom an invitation is for, how many, who pays, a one-sentence theme, the
// time, the activity (opened with setActivityInfo, the hand-off dictionary of TVLLaunchGate.h)
// and at most one platform to share the published invitation to. The choices and the user's
// figures come from the form-defaults request; each choice row shows the entry whose value will
// be sent. "下一步" needs the defaults (it loads them again while they are missing) and a time,
// then hands everything to the final step (TVLEditCreditViewController). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tvl_ios/invitation/form/TVLInviteFormScreen.h"

class TVLEditCreditViewController;

class TVLLaunchInvitationViewController : public TVLInviteFormScreen {
 public:
  static constexpr long kTimeLabelTag = 20000;

  TVLLaunchInvitationViewController();
  ~TVLLaunchInvitationViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- State beyond the shared form.
  long sharePlat() const { return sharePlat_; }
  const std::optional<std::string>& needCreditNum() const { return needCreditNum_; }
  const std::string& shareUrl() const { return shareUrl_; }
  bool isFirstInvite() const { return isFirstInvite_; }
  long friendsNum() const { return friendsNum_; }
  long mutualFriendsNum() const { return mutualFriendsNum_; }
  long strangerNum() const { return strangerNum_; }
  // Whether the form defaults have arrived.
  bool hasDefaults() const { return hasDefaults_; }
  const std::shared_ptr<ui::Button>& nextButton() const { return nextButton_; }

  // "下一步".
  void gotoCreditVC();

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

  // --- The date picker, the request.
  void selectedItem(const std::shared_ptr<ui::DatePicker>& datePicker,
                    const std::string& item) override;
  using TVLInviteFormScreen::selectedItem;
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 protected:
  void onTimeTapped() override;

 private:
  void loadDefaults();
  void setupFooterButton();
  std::shared_ptr<TVLEditCreditViewController> makeCreditStep();

  long sharePlat_ = 3;
  std::optional<std::string> needCreditNum_;
  std::string shareUrl_;
  bool isFirstInvite_ = false;
  long friendsNum_ = 0;
  long mutualFriendsNum_ = 0;
  long strangerNum_ = 0;
  bool hasDefaults_ = false;
  std::shared_ptr<ui::View> footerView_;
  std::shared_ptr<ui::Button> nextButton_;
};
