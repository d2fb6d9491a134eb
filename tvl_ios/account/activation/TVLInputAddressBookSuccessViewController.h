// The address-book success screen: the avatars of up to ten users through whom the upload
// activated the account (friednsDict's "inviterList", five to a row), then "建立圈子", the entry
// into the application (TVLActivationSuccessVC). No bar and no way back. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "tvl_ios/account/activation/TVLActivationSuccessVC.h"

class TVLInputAddressBookSuccessViewController : public TVLActivationSuccessVC {
 public:
  TVLInputAddressBookSuccessViewController();
  ~TVLInputAddressBookSuccessViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The address-book upload's answer "data".
  const base::Value& friednsDict() const { return *friednsDict_; }
  void setFriednsDict(const base::Value& dict);

  void setupMyShip();

  // The block of avatars and its avatars, in list order.
  const std::shared_ptr<ui::View>& avatarBlock() const { return avatarBlock_; }
  const std::vector<std::shared_ptr<ui::ImageView>>& avatars() const { return avatars_; }
  const std::shared_ptr<ui::Button>& shipButton() const { return shipButton_; }

 private:
  void loadAvatars(double top);

  std::unique_ptr<base::Value> friednsDict_;
  std::shared_ptr<ui::View> avatarBlock_;
  std::vector<std::shared_ptr<ui::ImageView>> avatars_;
  std::shared_ptr<ui::Button> shipButton_;
};
