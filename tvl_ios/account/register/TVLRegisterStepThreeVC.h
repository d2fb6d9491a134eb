// Registration step three, pushed by step two with the registration record: the industry
// (chosen from the server's options, "job" of getUserOptions) and the duties (at most 15 UTF-16
// units, cut once a Simplified-Chinese composition is committed), summed up as
// "<industry> · <duties>" on top. "完成注册" needs both and sends the registration; its record
// becomes the session and the activation screen follows without a close button. A refused
// registration shows the server's message; an answer without a user record is a failure and
// stores nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/notification.h"
#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/register/TVLPopChoseProfessionView.h"
#include "tvl_ios/account/register/TVLRegisterAPIManager.h"
#include "tvl_ios/people/shared/TVLGetUserOptionsAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLRegisterStepThreeVC : public TVLBaseViewController,
                               public RTAPIManagerApiCallBackDelegate,
                               public RTAPIManagerParamSourceDelegate {
 public:
  TVLRegisterStepThreeVC();
  ~TVLRegisterStepThreeVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;

  const base::Value& dataSource() const { return *dataSource_; }
  void setDataSource(const base::Value& record);

  void loadData();
  void choseAction();
  void completeRegister();
  void textFieldChanged(const base::Notification& notification);
  // Keeps the duties text and renews the summary line.
  void setDutiesFieldText(const std::string& text);
  // A chosen option.
  void professionChosen(const base::Value& option);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<TVLRegisterAPIManager>& regAPIManager();
  const std::shared_ptr<TVLGetUserOptionsAPIManager>& getUserOptionsManager();
  const std::shared_ptr<TVLPopChoseProfessionView>& popChoseView() const { return popChoseView_; }
  const std::shared_ptr<ui::Label>& showTextLabel() const { return showTextLabel_; }
  const std::shared_ptr<ui::Label>& professionLabel() const { return professionLabel_; }
  const std::shared_ptr<ui::View>& professionRow() const { return professionRow_; }
  const std::shared_ptr<ui::TextField>& dutiesField() const { return dutiesField_; }
  const std::shared_ptr<ui::Button>& registerBtn() const { return registerBtn_; }
  const base::Value& professionDataSource() const { return *professionDataSource_; }
  const base::Value& professionId() const { return *professionId_; }

 private:
  void setupNavBar();
  void loadBaseUI();

  std::unique_ptr<base::Value> dataSource_;
  std::shared_ptr<TVLRegisterAPIManager> regAPIManager_;
  std::shared_ptr<TVLGetUserOptionsAPIManager> getUserOptionsManager_;
  std::shared_ptr<TVLPopChoseProfessionView> popChoseView_;
  std::shared_ptr<ui::Label> showTextLabel_;
  std::shared_ptr<ui::View> professionRow_;
  std::shared_ptr<ui::Label> professionLabel_;
  std::shared_ptr<ui::TextField> dutiesField_;
  std::shared_ptr<ui::Button> registerBtn_;
  std::unique_ptr<base::Value> professionDataSource_;
  std::unique_ptr<base::Value> professionId_;
  std::string dutiesFieldText_;
};
