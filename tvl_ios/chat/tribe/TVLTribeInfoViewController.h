// A tribe's information screen, pushed from the tribe conversation's right button with the tribe.
// For now only its bar ("群资料" with the back arrow); members, renaming, muting, leaving and
// dissolving grow here. Main thread only.
#pragma once

#include "platform/kits/messaging/message.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLTribeInfoViewController : public TVLBaseViewController {
 public:
  TVLTribeInfoViewController() { setHidesBottomBarWhenPushed(true); }

  const kits::messaging::Tribe& tribe() const { return tribe_; }
  void setTribe(kits::messaging::Tribe tribe) { tribe_ = std::move(tribe); }

  void viewDidLoad() override;

 private:
  kits::messaging::Tribe tribe_;
};
