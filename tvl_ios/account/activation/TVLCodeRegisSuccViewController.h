// The code-activation success screen ("拓展你的好友圈"): pushed after an activation by code, or
// presented by the root controller ("进入DAVORI2.0", with a close button) when a user activated
// without the address book comes out of the welcome video. "建立圈子" asks for the address-book
// permission, reads the book, uploads it (storing the answer's account status) and then enters
// the application (TVLActivationSuccessVC); a failed upload or an empty book goes straight on
// to the entry, a refusal gets the permission alert and the screen stays. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "tvl_ios/account/activation/TVLActivationSuccessVC.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"

class TVLCodeRegisSuccViewController : public TVLActivationSuccessVC {
 public:
  TVLCodeRegisSuccViewController();
  ~TVLCodeRegisSuccViewController() override;

  bool isPresent() const { return isPresent_; }
  void setIsPresent(bool present) { isPresent_ = present; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void inputPhoneBook();
  void userInfoHandle();
  void closeAction();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<TVLActiveForAddressBookAPIManager>& activeForAddressBookManager();
  const base::Value& addressBookArray() const { return *addressBookArray_; }
  const std::shared_ptr<ui::Button>& circleButton() const { return circleButton_; }

 private:
  void bookRead(bool granted, base::Value book);

  bool isPresent_ = false;
  std::shared_ptr<TVLActiveForAddressBookAPIManager> activeForAddressBookManager_;
  std::unique_ptr<base::Value> addressBookArray_;
  std::shared_ptr<ui::Button> circleButton_;
};
