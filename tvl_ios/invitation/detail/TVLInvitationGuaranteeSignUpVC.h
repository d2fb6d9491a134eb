// "约会报名" with a guarantee: the applicant chooses how much Tamblet credit to pay (at least the
// invitation's minimum, at most the stored balance), sees the place among the applicants the
// amount would reach, confirms and signs up with the amount as "setCredit". The ranking is asked
// for the minimum at opening and again after every accepted edit; only the answer for the
// amount now entered is shown, so a late answer for an older amount changes nothing. An edit
// that would leave anything but digits, or a leading "0", is refused. After a sign-up the detail
// screen hears KTVLGuaranteeSignupNotification and the chat with the launcher opens on top.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailAPIManagers.h"
#include "tvl_ios/invitation/detail/TVLInviteSignUpAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLEditCreditRules.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLInvitationGuaranteeSignUpVC : public TVLBaseViewController,
                                       public ui::TextFieldDelegate,
                                       public RTAPIManagerApiCallBackDelegate,
                                       public RTAPIManagerParamSourceDelegate {
 public:
  // The amount field's verdict on an edit: the launch step's credit rule.
  using Edit = TVLCreditEdit;
  // The verdict on replacing `range` of `current` by `replacement`, and the text it would leave.
  static Edit checkEdit(const std::string& current, ui::Range range, const std::string& replacement,
                        std::string* result);

  // `credit`: the minimum guarantee.
  TVLInvitationGuaranteeSignUpVC(std::string invitationID, std::string credit);
  ~TVLInvitationGuaranteeSignUpVC() override;

  void setInvitationDetailInfoDict(const base::Value& info);
  const base::Value& invitationDetailInfoDict() const { return *infoDict_; }
  const std::string& invitationID() const { return invitationID_; }
  const std::string& credit() const { return credit_; }
  const std::string& modifyingCredit() const { return modifyingCredit_; }

  void viewDidLoad() override;

  // The recharge action: pushes the credit screen.
  void goBuyCredit();

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& textField,
                                                    ui::Range range,
                                                    const std::string& string) override;

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<TVLInvitationGuaranteeCreditRankingAPIManager>& rankingAPIManager();
  const std::shared_ptr<TVLJoinInviteAPIManager>& joinInviteAPIManager();

  // Outlets.
  std::shared_ptr<ui::TextField> creditValuesTextF;
  std::shared_ptr<ui::Label> guaranteeTipLab;
  std::shared_ptr<ui::Label> surplusCreditLab;
  std::shared_ptr<ui::Label> guranteeRank;
  std::shared_ptr<ui::Label> tipLab;
  std::shared_ptr<ui::Label> line1;
  std::shared_ptr<ui::Label> line2;
  std::shared_ptr<ui::Label> line3;
  std::shared_ptr<ui::Button> rechargeBtn;

 private:
  void buildViews();
  // One-pixel lines and the rules' height (the toolkit has no layout pass of its own for
  // controllers, so it runs once the views are built).
  void layoutLines();
  void cancel();
  void signUp();
  void onSignedUp();

  std::string invitationID_;
  std::string credit_;
  std::string modifyingCredit_;
  std::unique_ptr<base::Value> infoDict_;
  std::shared_ptr<TVLInvitationGuaranteeCreditRankingAPIManager> rankingAPIManager_;
  std::shared_ptr<TVLJoinInviteAPIManager> joinInviteAPIManager_;
};
