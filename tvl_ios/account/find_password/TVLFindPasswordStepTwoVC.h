// Password recovery, second screen: asks for a captcha for the phone number of the first
// screen (text first, voice after the countdown), takes it with the new password, and has the
// server check both ("change" 1 tells it an existing password is being replaced). Success
// goes back to the login screen; nothing of the recovery is stored. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/shared/TVLCaptchaAPIManagers.h"
#include "tvl_ios/account/shared/TVLCaptchaCountdown.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLFindPasswordStepTwoVC : public TVLBaseViewController,
                                 public ui::TextFieldDelegate,
                                 public RTAPIManagerApiCallBackDelegate,
                                 public RTAPIManagerParamSourceDelegate {
 public:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  // The phone number from the first screen.
  void setVerificationCode(std::string phone) { verificationCode_ = std::move(phone); }
  const std::string& verificationCode() const { return verificationCode_; }

  void getVerifCode();
  void getVoiceVerifCode();
  void confirmAction();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<TVLGetCaptchaApIManager>& getCaptchaApiManager();
  const std::shared_ptr<TVLGetVoiceCaptchaAPIManager>& getVoiceCaptchaApiManager();
  const std::shared_ptr<TVLCheckCaptchaAPIManager>& checkCaptchaApiManager();
  const std::shared_ptr<ui::TextField>& verifyCodeTextField() const { return verifyCodeTextField_; }
  const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<ui::Button>& confirmBtn() const { return confirmBtn_; }
  const std::shared_ptr<TVLCaptchaCountdown>& countdown() const { return countdown_; }

 private:
  void loadUI();

  std::shared_ptr<TVLGetCaptchaApIManager> getCaptchaApiManager_;
  std::shared_ptr<TVLGetVoiceCaptchaAPIManager> getVoiceCaptchaApiManager_;
  std::shared_ptr<TVLCheckCaptchaAPIManager> checkCaptchaApiManager_;
  std::shared_ptr<ui::TextField> verifyCodeTextField_;
  std::shared_ptr<ui::TextField> passwordTextField_;
  std::shared_ptr<ui::Button> confirmBtn_;
  std::shared_ptr<TVLCaptchaCountdown> countdown_;
  std::string verificationCode_;
};
