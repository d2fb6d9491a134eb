// The login screen, pushed by registration step one onto the presented account stack. A login
// stores the answer's user record and signs the statistics client in, then signs in to
// messaging (TVLLoginSequence.h); only once messaging has accepted does it report the login
// time, ask for the daily reward, close the account stack, post
// KTVLLoginStatusChangeNotification, upload the position and open the user's store. When
// messaging refuses, the stored session is cleared again, so the user is not left half
// signed in behind a failure, and the refusal is shown (TVLShowMessagingRefusal: a wrong
// account or password, or when to try again). Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/kits/error.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/account/shared/TVLLoginAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLLoginViewController : public TVLBaseViewController,
                               public ui::TextFieldDelegate,
                               public RTAPIManagerApiCallBackDelegate,
                               public RTAPIManagerParamSourceDelegate {
 public:
  TVLLoginViewController();
  ~TVLLoginViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void loginAction();
  void gotoFindPasswordVC();
  void reqCreditAPI();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<ui::TextField>& field,
                                                    ui::Range range,
                                                    const std::string& string) override;
  void textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>& field) override;
  void textFieldDidEndEditing(const std::shared_ptr<ui::TextField>& field) override;

  const std::shared_ptr<TVLLoginAPIManager>& loginApiManager();
  const std::shared_ptr<TVLGetCreditAPIManager>& getCreditAPIManager();
  const std::shared_ptr<TVLLoginTimeManager>& loginTimeManager();
  const std::shared_ptr<ui::TextField>& phoneNumTextField() const { return phoneNumTextField_; }
  const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }
  const std::shared_ptr<ui::Button>& forgetPassword() const { return forgetPassword_; }
  const std::shared_ptr<ui::Button>& loginButton() const { return loginButton_; }
  const base::Value& callBackData() const { return *callBackData_; }

 private:
  void loadUI();
  void messagingAccepted();
  void messagingRefused(const kits::Error& error);

  std::shared_ptr<TVLLoginAPIManager> loginApiManager_;
  std::shared_ptr<TVLGetCreditAPIManager> getCreditAPIManager_;
  std::shared_ptr<TVLLoginTimeManager> loginTimeManager_;
  std::shared_ptr<ui::TextField> phoneNumTextField_;
  std::shared_ptr<ui::TextField> passwordTextField_;
  std::shared_ptr<ui::Button> forgetPassword_;
  std::shared_ptr<ui::Button> loginButton_;
  std::unique_ptr<base::Value> callBackData_;
};
