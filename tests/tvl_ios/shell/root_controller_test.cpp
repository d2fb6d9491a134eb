// The root controller: the launch kind deciding the welcome video and the cache clearing, the
// looping video and its enter button, the five tabs and the chat badge; pictures of the welcome
// screen and of each tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/file_io.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/drawing/image.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/account/activation/TVLCodeRegisSuccViewController.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"
#include "tvl_ios/people/me/TVLPersonalVC.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace shelltest {
namespace {

constexpr double kVideoSeconds = 6;  // the welcome video's length

// Runs on the shell fixture's launched app, reading everything through the shared root controller.
class RootControllerTest : public ShellTest {
 protected:
  static std::shared_ptr<TVLRootViewController> root() {
    return TVLRootViewController::sharedRootViewController();
  }
  // The tab bar controller counts as shown only once its view is a direct subview of the root's
  // view. While the welcome video is up, it is not.
  static bool tabsShown() {
    for (const auto& view : root()->view()->subviews()) {
      if (view == root()->tabbarViewController()->view()) return true;
    }
    return false;
  }
  // Something in the image cache (memory and disk) and in the user's response store.
  static void fillCaches() {
    // Signs in first, so the response store has a user to hold entries for. Each cache gets one
    // known entry that the clearing checks below can look for.
    signIn(3);
    kits::ImageCache::sharedImageCache().storeImage(ui::Image::imageNamed("shareAppIcon"),
                                                    "picture bytes", "http://img/1.png");
    TVLStorage::setupURLCache();
    TVLStorage::setCache("{\"code\":200}", "cached-key");
  }
};

// Each launch kind is run from a fresh home with filled caches. It must decide two things on its
// own: whether the video plays, and whether the image and response caches are emptied.
TEST_F(RootControllerTest, TheLaunchKindDecidesTheVideoAndTheCacheClearing) {
  struct Case {
    TVLLaunchKind kind;
    bool video;
    bool cleared;
  };
  // Normal shows the tabs at once and keeps the caches. A first install plays the video but keeps
  // the caches. A reinstall or an upgrade plays the video and also clears both caches.
  for (Case c :
       {Case{TVLLaunchKindNormal, false, false}, Case{TVLLaunchKindFirstInstall, true, false},
        Case{TVLLaunchKindReinstall, true, true}, Case{TVLLaunchKindUpgrade, true, true}}) {
    SCOPED_TRACE(c.kind);
    // A new home for each case, so that one kind's cleared or kept caches, and its root state,
    // never carry into the next kind.
    freshHome();
    fillCaches();
    launch(c.kind);
    EXPECT_EQ(TVLComUtil::shareTVLComUtil()->appOpenSate(), c.kind);
    EXPECT_EQ(root()->playerLayer() != nullptr, c.video);
    // The tabs and the video never show together: the tabs appear straight away only when no video
    // plays.
    EXPECT_EQ(tabsShown(), !c.video);
    kits::ImageCache& images = kits::ImageCache::sharedImageCache();
    EXPECT_EQ(images.imageFromMemoryCacheForKey("http://img/1.png") == nullptr, c.cleared);
    // Both the memory lookup and the cache size are checked, so a clear must empty memory and disk
    // alike.
    EXPECT_EQ(images.getSize() == 0, c.cleared);
    EXPECT_EQ(TVLStorage::cacheForURL("cached-key").has_value(), !c.cleared);
    if (!c.video) {
      EXPECT_EQ(root()->tabbarViewController()->selectedIndex(), kTVLInvitationTabIndex);
    }
  }
}

// The enter button starts fully transparent, and pass counting starts at zero.
TEST_F(RootControllerTest, TheVideoLoopsAndTheEnterButtonFadesInAfterTheFirstPass) {
  launch(TVLLaunchKindFirstInstall);
  std::shared_ptr<ui::Button> enter = root()->enterBtn();
  ASSERT_TRUE(root()->playerView());
  EXPECT_EQ(root()->playTime(), 0);
  EXPECT_EQ(enter->alpha(), 0);
  EXPECT_EQ(enter->superview(), root()->view());
  // Transparent, it takes no touches.
  ui::driving::tapView(enter);
  tvltest::settle(*clock);
  EXPECT_TRUE(root()->playerView());

  // Near the end of the first pass, playTime has reached 1 and the button has faded to 0.8 while
  // the video keeps playing at normal rate.
  tvltest::settle(*clock, kVideoSeconds - 1);
  EXPECT_EQ(root()->playTime(), 1);
  EXPECT_DOUBLE_EQ(enter->alpha(), 0.8);
  EXPECT_EQ(root()->playerView()->rate(), 1);
  tvltest::settle(*clock, 1.1);
  writePNG("root_welcome.png");

  // Each further full video length adds one to playTime. The alpha stays at 0.8, so the fade
  // happens after the first pass only and does not repeat on every loop.
  for (long pass = 2; pass <= 3; ++pass) {
    tvltest::settle(*clock, kVideoSeconds);
    EXPECT_EQ(root()->playTime(), pass);
    EXPECT_DOUBLE_EQ(enter->alpha(), 0.8);
  }
}

// The resources directory is pointed at a file that is not a movie. The player must fail without
// ever completing a pass.
TEST_F(RootControllerTest, AVideoThatCannotPlayStillShowsTheEnterButton) {
  std::string resources = tvltest::home() + "/broken_resources";
  std::filesystem::create_directories(resources);
  std::ofstream(resources + "/welcome_video.mp4") << "not a movie";
  base::Settings::shared().set("resources.dir", resources);
  launch(TVLLaunchKindFirstInstall);
  tvltest::settle(*clock);
  // No pass was counted, yet the button is already at 0.8, so a failed load goes straight to the
  // enterable state and the tap shows the tabs.
  EXPECT_EQ(root()->playTime(), 0);
  EXPECT_DOUBLE_EQ(root()->enterBtn()->alpha(), 0.8);
  ui::driving::tapView(root()->enterBtn());
  tvltest::settle(*clock);
  EXPECT_TRUE(tabsShown());
}

// Status 1 and status 2 run the same path. Only status 1 ends with the activation outcome screen
// presented over the root.
TEST_F(RootControllerTest, EnteringShowsTheTabsAndTheActivationOutcomeOnlyForStatusOne) {
  for (long long status : {1LL, 2LL}) {
    SCOPED_TRACE(status);
    freshHome();
    signIn(status);
    // The launch's own profile answer stores the account status: it keeps the one under test,
    // and it has arrived before the tap. The server's count goes on from the case before.
    const char* profile = "interface=User&api=PersonDetail";
    size_t answeredBefore = server->answeredCount(profile);
    server->addOneTimeAnswer(
        profile,
        devserver::Answer::json(
            {{"code", 200}, {"msg", ""}, {"data", {{"userID", "12"}, {"accountStatus", status}}}}));
    launch(TVLLaunchKindUpgrade);
    // Waits for this case's profile answer to be counted and for the personal API manager to go
    // idle. Only then is the status stored when entering reads it.
    answered([&] {
      return server->answeredCount(profile) == answeredBefore + 1 &&
             !TVLChatKit::sharedInstance()->personalAPIManager()->isLoading();
    });
    // A full video length makes the enter button visible; at alpha 0 it would ignore the tap.
    tvltest::settle(*clock, kVideoSeconds);
    ui::driving::tapView(root()->enterBtn());
    tvltest::settle(*clock);
    EXPECT_TRUE(tabsShown());
    // Entering tears down both the player view and its layer, not just the view.
    EXPECT_FALSE(root()->playerView());
    EXPECT_FALSE(root()->playerLayer());
    auto outcome = std::dynamic_pointer_cast<TVLCodeRegisSuccViewController>(
        root()->presentedViewController());
    EXPECT_EQ(outcome != nullptr, status == 1);
    if (outcome) {
      EXPECT_TRUE(outcome->isPresent());
    }
  }
}

// The enter button is sized from the screen height relative to 667, except that 736 is held to the
// 667 values. At 568 the height becomes 47 × 568 / 667 ≈ 40.02 and the gap from its top to the
// screen bottom ≈ 74.09, while x stays 30.
TEST_F(RootControllerTest, TheEnterButtonScalesWithTheScreenHeightBut736) {
  struct Case {
    double height;
    double buttonHeight;
    double aboveBottom;
  };
  for (Case c :
       {Case{736, 47, 87}, Case{667, 47, 87}, Case{568, 47 * 568 / 667.0, 87 * 568 / 667.0}}) {
    SCOPED_TRACE(c.height);
    freshHome();
    // The controller reads the screen height when it is built, so the setting is made before
    // make_shared.
    base::Settings::shared().set("screen.height", std::to_string(static_cast<int>(c.height)));
    auto controller = std::make_shared<TVLRootViewController>();
    ui::Rect frame = controller->enterBtn()->frame();
    EXPECT_NEAR(frame.height(), c.buttonHeight, 1e-9);
    EXPECT_NEAR(c.height - frame.minY(), c.aboveBottom, 1e-9);
    EXPECT_NEAR(frame.minX(), 30, 1e-9);
  }
}

TEST_F(RootControllerTest, FiveTabsInTheirContainersWithTitlesImagesAndColours) {
  launch();
  std::shared_ptr<ui::TabBarController> tabs = root()->tabbarViewController();
  const auto& containers = tabs->viewControllers();
  ASSERT_EQ(containers.size(), 5u);
  // Gives the first controller of a navigation container, or null when the container is not a
  // navigation controller. A wrong container then fails the cast check below instead of crashing.
  auto rootOf = [&](size_t i) {
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(containers[i]);
    return navigation ? navigation->viewControllers().front() : nullptr;
  };
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLInvitationVC>(rootOf(0)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLChatListViewController>(rootOf(1)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLPlayListVC>(rootOf(2)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLFriendsViewController>(rootOf(3)));
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLPersonalVC>(rootOf(4)));
  for (size_t i : {0u, 2u, 3u, 4u}) {
    EXPECT_TRUE(std::dynamic_pointer_cast<TVLBaseNavigationController>(containers[i])) << i;
  }
  // The chat tab is a plain navigation controller rather than the base one, and it carries its own
  // title.
  EXPECT_FALSE(std::dynamic_pointer_cast<TVLBaseNavigationController>(containers[1]));
  EXPECT_EQ(containers[1]->title(), "聊天");
  // The chat list uses the very messaging kit held by the chat facade.
  EXPECT_EQ(std::dynamic_pointer_cast<TVLChatListViewController>(rootOf(1))->kit(),
            TVLChatKit::sharedInstance()->messagingKit());

  const char* titles[] = {"邀约", "聊天", "发现", "朋友", "自己"};
  for (size_t i = 0; i < 5; ++i) {
    std::shared_ptr<ui::TabBarItem> item = containers[i]->tabBarItem();
    EXPECT_EQ(item->title(), titles[i]);
    EXPECT_TRUE(item->image()) << i;
    EXPECT_TRUE(item->selectedImage()) << i;
  }
  std::shared_ptr<ui::TabBar> bar = tabs->tabBar();
  // An opaque grey of 40/255 on each channel, with translucency off.
  EXPECT_EQ(bar->barTintColor(), ui::Color::colorWithRed(40 / 255.0, 40 / 255.0, 40 / 255.0, 1));
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(tabs->selectedIndex(), kTVLInvitationTabIndex);

  // The invitations screen plays its logo on the tab bar once.
  auto invitations = std::dynamic_pointer_cast<TVLInvitationVC>(rootOf(0));
  ASSERT_TRUE(invitations->logoView());
  EXPECT_EQ(invitations->logoView()->superview(), bar);
  // 36 frames over 2.7 seconds is 0.075 seconds per frame. The logo sits on the tab bar itself, 27
  // × 27, centred on the 375-wide bar at x = 174 and 5 points down.
  EXPECT_EQ(invitations->logoView()->animationImages().size(), 36u);
  EXPECT_DOUBLE_EQ(invitations->logoView()->animationDuration(), 2.7);
  EXPECT_EQ(invitations->logoView()->frame(), ui::Rect(375 / 2.0 - 13.5, 5, 27, 27));

  // After three seconds, the invitation tab has hidden its navigation bar, and both the tab and
  // the tab bar controller have appeared.
  tvltest::settle(*clock, 3);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<ui::NavigationController>(containers[0])->isNavigationBarHidden());
  EXPECT_TRUE(rootOf(0)->isAppeared());
  EXPECT_TRUE(tabs->isAppeared());
  // Each tab is selected and settled before its picture, so every tab's screen is drawn in turn.
  for (size_t i = 0; i < 5; ++i) {
    tabs->setSelectedIndex(i);
    tvltest::settle(*clock);
    writePNG("root_tab_" + std::to_string(i) + ".png");
  }
}

// The badge shows the total unread count as a plain string, with no cap at 120. A count of 0
// removes the badge entirely rather than showing "0".
TEST_F(RootControllerTest, TheChatTabShowsTheUnreadCount) {
  launch();
  std::shared_ptr<ui::ViewController> chat =
      root()->tabbarViewController()->viewControllers()[kTVLChatTabIndex];
  kits::messaging::testing::setTotalUnreadCount(3);
  tvltest::settle(*clock);
  EXPECT_EQ(chat->tabBarItem()->badgeValue(), std::optional<std::string>("3"));
  kits::messaging::testing::setTotalUnreadCount(120);
  tvltest::settle(*clock);
  EXPECT_EQ(chat->tabBarItem()->badgeValue(), std::optional<std::string>("120"));
  kits::messaging::testing::setTotalUnreadCount(0);
  tvltest::settle(*clock);
  EXPECT_EQ(chat->tabBarItem()->badgeValue(), std::nullopt);
}

TEST_F(RootControllerTest, WithoutMessagingTheChatTabHasNoKitAndNoBadge) {
  // With this start code the test expects messaging to be absent: the chat list gets no kit, and
  // unread counts never reach the tab's badge.
  base::Settings::shared().set("messaging.start_code", "7");
  launch();
  std::shared_ptr<ui::ViewController> chat =
      root()->tabbarViewController()->viewControllers()[kTVLChatTabIndex];
  auto list = std::dynamic_pointer_cast<TVLChatListViewController>(
      std::dynamic_pointer_cast<ui::NavigationController>(chat)->viewControllers().front());
  EXPECT_FALSE(list->kit());
  kits::messaging::testing::setTotalUnreadCount(3);
  tvltest::settle(*clock);
  EXPECT_EQ(chat->tabBarItem()->badgeValue(), std::nullopt);
}

}  // namespace
}  // namespace shelltest
