// The window's root for the whole process. When its view loads it opens the signed-in user's
// response store, wipes the image and response caches after a reinstall or an upgrade, and then
// plays the looping welcome video with an enter button (first install, reinstall, upgrade) or
// shows the five tabs at once (ordinary launch). The enter button fades in when the video first
// ends, or at once when the video cannot play, so nobody is left without a way in.
//
// Screens of other features switch tabs through shell/shared/TVLMainTabs.h. One per process
// (dropped on a simulated relaunch). Main thread only.
#pragma once

#include <memory>

#include "platform/base/notification_center.h"
#include "platform/kits/media/player.h"
#include "platform/kits/media/player_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/shell/TVLUseGuideVC.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"

class TVLRootViewController : public TVLBaseViewController {
 public:
  static std::shared_ptr<TVLRootViewController> sharedRootViewController();

  // Built on first use: the five tabs in their navigation controllers, the invitations selected.
  const std::shared_ptr<ui::TabBarController>& tabbarViewController();

  void viewDidLoad() override;

  // Opens the user's response store and clears the caches after a reinstall or an upgrade.
  void clearOldData();
  // Builds and starts the welcome video.
  void playerAVPlayer();
  // Built on first use; transparent until the video first ends.
  const std::shared_ptr<ui::Button>& enterBtn();
  // The enter button's action.
  void showRootView();
  // Shows the tabs; with `endPlay` it first takes the video down and may present the activation
  // outcome screen.
  void showRootViewEndPlay(bool endPlay);
  // Each end of the video: it loops, and the first end fades the enter button in.
  void playToEnd(const base::Notification& notification);
  void customizeTabBarForController(const std::shared_ptr<ui::TabBarController>& controller);
  // The first-run guide, made on first use; the launch shows the welcome video instead.
  const std::shared_ptr<TVLUseGuideVC>& useGuidevc();

  // The video's player and view while the video shows; null afterwards.
  std::shared_ptr<kits::Player> playerView() const { return playerView_.lock(); }
  std::shared_ptr<kits::PlayerView> playerLayer() const { return playerLayer_.lock(); }
  long playTime() const { return playTime_; }

 private:
  // The video could not play: the enter button shows at once.
  void playFailed(const base::Notification& notification);
  void fadeInEnterButton();
  std::shared_ptr<ui::NavigationController> chatNavigationController();

  std::shared_ptr<ui::TabBarController> tabbarViewController_;
  std::shared_ptr<ui::Button> enterBtn_;
  std::weak_ptr<kits::Player> playerView_;
  std::weak_ptr<kits::PlayerView> playerLayer_;
  long playTime_ = 0;
  std::shared_ptr<TVLUseGuideVC> useGuidevc_;
};
