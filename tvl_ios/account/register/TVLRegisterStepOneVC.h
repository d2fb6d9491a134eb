// Registration step one, and where every account-only action lands when nobody is signed in
// (presented as the root of a new navigation controller): phone number, captcha (text, then
// voice after the countdown) and password; when the server accepts the captcha the phone
// number and password go into the session store (the password into the keychain) and step two
// follows. It also leads to the login screen and closes the whole stack. A captcha request
// refused with "电话号码已经被注册" offers the login instead. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/shared/TVLCaptchaAPIManagers.h"
#include "tvl_ios/account/shared/TVLCaptchaCountdown.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLRegisterStepOneVC : public TVLBaseViewController,
                             public ui::TextFieldDelegate,
                             public RTAPIManagerApiCallBackDelegate,
                             public RTAPIManagerParamSourceDelegate {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void getVerifCode();
  void getVoiceVerifCode();
  void registerNewUser();
  void dismissVC();
  void gotoLoginVC();
  // The agreement line: the user agreement in a web page screen.
  void gotoProtocol();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& field,
                                                    ui::Range range,
                                                    const std::string& string) override;
  void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& field) override;
  // A touch outside the fields closes the keyboard.
  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;
  bool prefersStatusBarHidden() const override { return true; }

  const std::shared_ptr<TVLGetCaptchaApIManager>& getCaptchaApiManager();
  const std::shared_ptr<TVLGetVoiceCaptchaAPIManager>& getVoiceCaptchaApiManager();
  const std::shared_ptr<TVLCheckCaptchaAPIManager>& checkCaptchaAPIManager();
  const std::shared_ptr<ui::TextField>& phoneNumTextField() const { return phoneNumTextField_; }
  const std::shared_ptr<ui::TextField>& verifCodeTextField() const { return verifCodeTextField_; }
  const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<TVLCaptchaCountdown>& countdown() const { return countdown_; }
  const std::shared_ptr<ui::Button>& registerBtn() const { return registerBtn_; }
  const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<ui::Label>& gotoLogin() const { return gotoLogin_; }
  const std::shared_ptr<ui::Label>& protocolLabel() const { return protocol_; }

 private:
  void loadUI();
  void offerLogin(const std::string& message);
  // Registration step two, pushed once the captcha is accepted.
  std::shared_ptr<ui::ViewController> makeStepTwo();

  std::shared_ptr<TVLGetCaptchaApIManager> getCaptchaApiManager_;
  std::shared_ptr<TVLGetVoiceCaptchaAPIManager> getVoiceCaptchaApiManager_;
  std::shared_ptr<TVLCheckCaptchaAPIManager> checkCaptchaAPIManager_;
  std::shared_ptr<ui::TextField> phoneNumTextField_;
  std::shared_ptr<ui::TextField> verifCodeTextField_;
  std::shared_ptr<ui::TextField> passwordTextField_;
  std::shared_ptr<TVLCaptchaCountdown> countdown_;
  std::shared_ptr<ui::Label> protocol_;
  std::shared_ptr<ui::Button> registerBtn_;
  std::shared_ptr<ui::Button> closeBtn_;
  std::shared_ptr<ui::Label> gotoLogin_;
};
