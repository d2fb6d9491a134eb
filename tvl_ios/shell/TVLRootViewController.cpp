/*
 * Runs the app's root screen. On a first install, reinstall or upgrade it loops a bundled welcome
 * video with an enter button that fades in; on any other launch it goes straight to the main tabs.
 * The tab bar controller is built lazily and reached through the process-wide root by
 * TVLSelectMainTab and TVLMainTabsOf. When the user enters, showRootViewEndPlay tears down the
 * player and installs the tabs as a child controller that fills the view. The launch kind comes
 * from TVLComUtil as a bit mask, tested against the masks below.
 */
#include "tvl_ios/shell/TVLRootViewController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform//base/bundle.h"
#include "platform/base/format.h"
#include "platform/base/process_wide.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/media/player_item.h"
#include "platform/kits/media/video_asset.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"
#include "tvl_ios/people/me/TVLPersonalVC.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Only a reinstall or an upgrade clears caches; a first install has none to clear.
constexpr unsigned kClearCachesKinds = TVLLaunchKindReinstall | TVLLaunchKindUpgrade;
constexpr unsigned kWelcomeVideoKinds =
    TVLLaunchKindFirstInstall | TVLLaunchKindReinstall | TVLLaunchKindUpgrade;
// The button fades in to 80 % opacity over one second and never becomes fully opaque.
constexpr double kEnterButtonAlpha = 0.8;
constexpr double kEnterButtonFadeSeconds = 1.0;
const char* const kTabTitles[] = {"邀约", "聊天", "发现", "朋友", "自己"};

std::shared_ptr<TVLBaseNavigationController> baseNavigation(
    std::shared_ptr<ui::ViewController> root, const std::string& title) {
  auto navigation = std::make_shared<TVLBaseNavigationController>(std::move(root));
  if (!title.empty()) navigation->setTitle(title);
  return navigation;
}

}  // namespace

std::shared_ptr<TVLRootViewController> TVLRootViewController::sharedRootViewController() {
  // Shared through base::sharedProcessWide, so the helpers below can reach the root without
  // holding it.
  return base::sharedProcessWide<TVLRootViewController>();
}

void TVLSelectMainTab(size_t index) {
  // Asking for the tabs builds them if they do not exist yet.
  TVLRootViewController::sharedRootViewController()->tabbarViewController()->setSelectedIndex(
      index);
}

std::shared_ptr<ui::TabBarController> TVLMainTabsOf(
    const std::shared_ptr<ui::ViewController>& controller) {
  auto root = std::dynamic_pointer_cast<TVLRootViewController>(controller);
  // Null for any controller that is not the root.
  return root ? root->tabbarViewController() : nullptr;
}

void TVLRootViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Caches are cleared before either the video or the tabs begin loading.
  clearOldData();
  unsigned kind = TVLComUtil::shareTVLComUtil()->appOpenSate();
  if (kind & kWelcomeVideoKinds) {
    playTime_ = 0;
    playerAVPlayer();
    view()->addSubview(enterBtn());
  } else {
    // false: there is no player to stop, and the registration outcome screen is not shown.
    showRootViewEndPlay(false);
  }
}

void TVLRootViewController::clearOldData() {
  // The URL cache is set up on every launch; only the clearing depends on the launch kind.
  TVLStorage::setupURLCache();
  if (TVLComUtil::shareTVLComUtil()->appOpenSate() & kClearCachesKinds) {
    kits::ImageCache& images = kits::ImageCache::sharedImageCache();
    images.clearMemory();
    images.clearDisk();
    TVLStorage::removeAllObjects();
  }
}

void TVLRootViewController::playerAVPlayer() {
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  std::optional<std::string> path =
      base::Bundle::mainBundle().pathForResource("welcome_video", "mp4");
  auto asset = kits::VideoAsset::assetWithPath(path.value_or(""));
  auto item = kits::PlayerItem::playerItemWithAsset(asset);
  auto player = kits::Player::playerWithPlayerItem(item);
  // playerView_ holds the player itself and playerLayer_ holds the view that shows it;
  // showRootViewEndPlay pauses the player through that view and drops playerView_.
  playerView_ = player;
  auto layer = std::make_shared<kits::PlayerView>(ui::Rect(0, 0, screen.width(), screen.height()));
  layer->setVideoGravity(kits::VideoGravity::kResizeAspect);
  layer->setPlayer(player);
  playerLayer_ = layer;
  // At the end the player takes no action and stays on the last frame; playToEnd then restarts it,
  // which loops the video.
  player->setActionAtItemEnd(kits::PlayerActionAtItemEnd::kNone);
  view()->addSubview(layer);
  auto self = selfAs<TVLRootViewController>();
  base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
  // The observers are tied to this item, so only its end and its failure reach playToEnd and
  // playFailed.
  center.addObserver(self, &TVLRootViewController::playToEnd,
                     kits::kPlayerItemDidPlayToEndTimeNotification, item);
  center.addObserver(self, &TVLRootViewController::playFailed,
                     kits::kPlayerItemFailedToPlayToEndTimeNotification, item);
  player->play();
}

void TVLRootViewController::playToEnd(const base::Notification&) {
  ++playTime_;
  if (auto player = playerView()) {
    player->seekToTime(0);
    player->play();
  }
  // Only the first completed play fades the button in; later loops just restart the video.
  if (playTime_ == 1) fadeInEnterButton();
}

void TVLRootViewController::playFailed(const base::Notification&) {
  // On failure the button appears without waiting for a play to finish, so the user can still
  // enter.
  fadeInEnterButton();
}

void TVLRootViewController::fadeInEnterButton() {
  std::shared_ptr<ui::Button> button = enterBtn();
  ui::View::animateWithDuration(kEnterButtonFadeSeconds,
                                [&] { button->setAlpha(kEnterButtonAlpha); });
}

const std::shared_ptr<ui::Button>& TVLRootViewController::enterBtn() {
  // Built once; viewDidLoad adds it to the view at alpha 0 and the fade reveals it.
  if (enterBtn_) return enterBtn_;
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  double height = screen.height();
  double scale = TVLHeightScale();
  // Example: with a scale of 1 on a 667-point screen the button sits at y 580 and is 47 high; its
  // x is then reset by centring it on the view.
  enterBtn_ = std::make_shared<ui::Button>(
      ui::Rect(30, height - 87 * scale, screen.width() - 60, 47 * scale));
  enterBtn_->setCenter({view()->bounds().midX(), enterBtn_->center().y});
  enterBtn_->setTitle("进入 DAVORI", ui::ControlStateNormal);
  enterBtn_->titleLabel()->setFont(ui::Font::boldSystemFontOfSize(17));
  enterBtn_->setTitleColor(ui::Color::colorWithRed(43 / 255.0, 43 / 255.0, 54 / 255.0, 1),
                           ui::ControlStateNormal);
  enterBtn_->setBackgroundColor(ui::Color::whiteColor());
  enterBtn_->layer().setCornerRadius(3);
  enterBtn_->setOpaque(false);
  enterBtn_->setAlpha(0);
  auto self = selfAs<TVLRootViewController>();
  enterBtn_->addTarget(self, &TVLRootViewController::showRootView, ui::ControlEventTouchUpInside);
  return enterBtn_;
}

void TVLRootViewController::showRootView() {
  showRootViewEndPlay(true);
}

void TVLRootViewController::showRootViewEndPlay(bool endPlay) {
  if (endPlay) {
    // Pauses through the view's player, removes the view and drops the held player.
    if (auto layer = playerLayer()) {
      if (auto player = layer->player()) player->pause();
      layer->removeFromSuperview();
    }
    playerView_.reset();
  }
  const std::shared_ptr<ui::TabBarController>& tabs = tabbarViewController();
  // A child, so that the tabs appear and disappear with the root.
  if (tabs->parentViewController().get() != this) addChildViewController(tabs);
  tabs->view()->setFrame(view()->bounds());
  view()->addSubview(tabs->view());
  // The outcome screen is presented over the tabs only after the video, and only for a logged-in
  // user whose account status is 1.
  if (endPlay && TVLUserPassport::isLogined() && TVLUserPassport::getUserAccountStatus() == 1) {
    auto outcome = std::make_shared<TVLCodeRegisSuccViewController>();
    outcome->setIsPresent(true);
    presentViewController(outcome, true);
  }
}

const std::shared_ptr<ui::TabBarController>& TVLRootViewController::tabbarViewController() {
  if (tabbarViewController_) return tabbarViewController_;
  // Tab order is invitations, chat, discover, friends, me, which matches kTabTitles and the tab
  // bar image indices.
  auto tabs = std::make_shared<ui::TabBarController>();
  auto invitations = baseNavigation(std::make_shared<TVLInvitationVC>(), "");

  std::shared_ptr<kits::messaging::MessagingKit> kit = TVLChatKit::sharedInstance()->messagingKit();
  auto chatList =
      kits::messaging::ConversationListController::makeControllerWithKit<TVLChatListViewController>(
          kit);
  // Chat gets a plain navigation controller with a white 16-point title instead of going through
  // baseNavigation.
  auto chat = std::make_shared<ui::NavigationController>(chatList);
  chat->setTitle("聊天");
  chat->navigationBar()->setTitleTextAttributes(
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
       {ui::ForegroundColorAttributeName, ui::Color::whiteColor()}});
  if (kit) {
    // The kit's block holds the chat navigation weakly so it does not keep it alive. A nonzero
    // unread count becomes the tab's badge, and zero removes the badge.
    std::weak_ptr<ui::NavigationController> weakChat = chat;
    kit->setUnreadCountChangedBlock([weakChat](long count) {
      auto navigation = weakChat.lock();
      if (!navigation) return;
      navigation->tabBarItem()->setBadgeValue(
          count != 0 ? std::optional<std::string>(base::format("%zd", count)) : std::nullopt);
    });
  }

  auto discover = baseNavigation(std::make_shared<TVLPlayListVC>(), "");
  auto friends = baseNavigation(std::make_shared<TVLFriendsViewController>(), "朋友");
  auto me = baseNavigation(std::make_shared<TVLPersonalVC>(), "自己");
  tabs->setViewControllers({invitations, chat, discover, friends, me});
  tabs->setSelectedIndex(kTVLInvitationTabIndex);
  tabbarViewController_ = tabs;
  customizeTabBarForController(tabs);
  return tabbarViewController_;
}

void TVLRootViewController::customizeTabBarForController(
    const std::shared_ptr<ui::TabBarController>& controller) {
  const auto& tabs = controller->viewControllers();
  // Bounded by both the tab count and the five titles.
  for (size_t i = 0; i < tabs.size() && i < std::size(kTabTitles); ++i) {
    // Images are named by tab index, from tabbar_selected_0 to tabbar_selected_4, with matching
    // tabbar_normal_ names.
    auto selected = ui::Image::imageNamed(base::format("tabbar_selected_%u", i));
    auto normal = ui::Image::imageNamed(base::format("tabbar_normal_%u", i));
    tabs[i]->setTabBarItem(std::make_shared<ui::TabBarItem>(kTabTitles[i], normal, selected));
  }
  std::shared_ptr<ui::TabBar> bar = controller->tabBar();
  bar->setBarTintColor(ui::Color::colorWithRed(40 / 255.0, 40 / 255.0, 40 / 255.0, 1));
  bar->setTranslucent(false);
  bar->setTintColor(ui::Color::whiteColor());
}

const std::shared_ptr<TVLUseGuideVC>& TVLRootViewController::useGuidevc() {
  // Created on first request; nothing here adds it to the screen.
  if (!useGuidevc_) useGuidevc_ = std::make_shared<TVLUseGuideVC>();
  return useGuidevc_;
}
