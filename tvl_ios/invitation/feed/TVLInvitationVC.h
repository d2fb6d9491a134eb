// The invitations tab's screen (tab 0). For now it shows its bar and, when its view loads, plays
// the tab bar's logo once: 36 frames "discover_N" over 2.7 seconds in a 27-point image view laid
// on the tab bar. The invitation lists of the feed module grow here. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/image_view.h"
#include "tvl_ios/shell/TVLBaseViewController.h"

class TVLInvitationVC : public TVLBaseViewController {
 public:
  void viewDidLoad() override;

  // Null until the view loaded inside a tab bar controller.
  const std::shared_ptr<ui::ImageView>& logoView() const { return logoView_; }

 private:
  void playTabBarLogo();

  std::shared_ptr<ui::ImageView> logoView_;
};
