// The activation screen. Registration step three pushes it (canNotBackBool: no close button);
// account-only actions of an account registered but not activated (status 0 or 2) present it
// as the root of a new navigation stack (a close button that dismisses the stack). Two ways:
//   - "我有邀请码": the code typed into the input bar goes to checkCode; its record becomes the
//     session and the code-activation success screen follows. The return key closes the
//     keyboard and never puts a line break into the code.
//   - "我要刷脸": with the user's permission the address book goes to phoneBook
//     (TVLPhoneListFromBook); inviters found: their record becomes the session and the
//     address-book success screen follows; none, a failure or an empty book: the
//     activation-failed screen. A refusal of the permission gets its alert and sends nothing.
// A record without a user id is never stored (it would sign the user out). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "tvl_ios/account/activation/TVLActiveForCodeAPIManager.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"

class TVLRegisterActiveViewController : public TVLBaseViewController,
                                        public BHInputToolbarViewDelegate,
                                        public RTAPIManagerApiCallBackDelegate,
                                        public RTAPIManagerParamSourceDelegate {
 public:
  TVLRegisterActiveViewController();
  ~TVLRegisterActiveViewController() override;

  bool canNotBackBool() const { return canNotBackBool_; }
  void setCanNotBackBool(bool canNotBack) { canNotBackBool_ = canNotBack; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void enterCode();
  void inputPhoneBook();
  void dissMissVc();

  std::optional<bool> inputButtonPressed(const std::string& text) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  const std::shared_ptr<BHInputToolbarView>& inputToolbarView();
  const std::shared_ptr<TVLActiveForCodeAPIManager>& activeForCodeManager();
  const std::shared_ptr<TVLActiveForAddressBookAPIManager>& activeForAddressBookManager();
  const base::Value& addressBookArray() const { return *addressBookArray_; }
  const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<ui::Button>& codeButton() const { return codeButton_; }
  const std::shared_ptr<ui::Button>& bookButton() const { return bookButton_; }

 private:
  void loadUI();
  void bookRead(bool granted, base::Value book);
  void showFailed(const std::string& wcMemID);

  std::shared_ptr<BHInputToolbarView> inputToolbarView_;
  std::unique_ptr<base::Value> addressBookArray_;
  std::shared_ptr<TVLActiveForCodeAPIManager> activeForCodeManager_;
  std::shared_ptr<TVLActiveForAddressBookAPIManager> activeForAddressBookManager_;
  bool canNotBackBool_ = false;
  // The code of the request in flight (the bar clears its text once it is sent).
  std::string code_;
  std::shared_ptr<ui::Button> closeButton_;
  std::shared_ptr<ui::Button> codeButton_;
  std::shared_ptr<ui::Button> bookButton_;
};
