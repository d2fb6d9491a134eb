// The settings, about and web page screens: the cache size row, clearing caches, signing out,
// the rows' screens, the about screen's version, the web page's history and refused schemes;
// pictures of the settings and about screens.
#include <gtest/gtest.h>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/new_message_settings/TVLNewMsgNotifyViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/people/blacklist/TVLBlacklistViewController.h"
#include "tvl_ios/people/me/TVLPersonalVC.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/shell/TVLAboutViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/shell/TVLRootViewController.h"
#include "tvl_ios/shell/TVLSettingViewController.h"
#include "tvl_ios/shell/shared/TVLSupportAccount.h"

namespace shelltest {
namespace {

using ui::IndexPath;

// Every test starts signed in with status 3, launched, with the launch's requests answered and the
// me tab selected. Each screen is pushed onto that tab's navigation controller, held in `me`.
class SettingsScreensTest : public ShellTest {
 protected:
  // Signing in comes before launch so the launch sees a signed-in user. The launch requests are
  // finished first so none of their answers lands in the middle of a test.
  void SetUp() override {
    ShellTest::SetUp();
    signIn(3);
    launch();
    finishLaunchRequests();
    auto tabs = TVLRootViewController::sharedRootViewController()->tabbarViewController();
    tabs->setSelectedIndex(kTVLMeTabIndex);
    me = std::dynamic_pointer_cast<ui::NavigationController>(
        tabs->viewControllers()[kTVLMeTabIndex]);
    tvltest::settle(*clock);
  }
  // Pushes the settings from the me tab's entry.
  std::shared_ptr<TVLSettingViewController> openSettings() {
    // The settings screen is pushed through the me tab root's own entry, then settled so the push
    // has finished before the top controller is read.
    std::dynamic_pointer_cast<TVLPersonalVC>(me->viewControllers().front())->gotoSetting();
    tvltest::settle(*clock);
    auto settings = std::dynamic_pointer_cast<TVLSettingViewController>(me->topViewController());
    // EXPECT rather than ASSERT, because this helper returns a value; on failure the caller
    // receives null.
    EXPECT_TRUE(settings);
    return settings;
  }
  // Pushes a web page screen on the me tab and waits for its page.
  std::shared_ptr<TVLBaseWebViewController> openWeb(const std::string& title,
                                                    const std::string& url) {
    auto web = std::make_shared<TVLBaseWebViewController>();
    web->setTitleString(title);
    web->setLoadUrlString(url);
    me->pushViewController(web, true);
    tvltest::settle(*clock);
    // A web page screen builds no web view for an empty URL, so it only waits for loading to end
    // when a view exists.
    if (web->webView()) answered([&] { return !web->webView()->isLoading(); });
    return web;
  }
  // The image is stored with a given number of raw bytes, and that byte count is what the cache
  // size row reports.
  static void storeImageBytes(size_t bytes) {
    kits::ImageCache::sharedImageCache().storeImage(ui::Image::imageNamed("shareAppIcon"),
                                                    std::string(bytes, 'x'), "http://img/a.png");
  }
  static std::string rowText(const std::shared_ptr<TVLSettingViewController>& settings,
                             IndexPath indexPath) {
    auto cell = settings->myTableView()->cellForRowAtIndexPath(indexPath);
    // A row without a cell reads as an empty string rather than failing.
    return cell ? cell->textLabel()->attributedText().string() : "";
  }

  std::shared_ptr<ui::NavigationController> me;
};

// The size is shown in mebibytes to two decimals: 1572864 / 1048576 = 1.50, and 3743416 / 1048576
// ≈ 3.5699 gives 3.57.
TEST(CacheSizeTextTest, MebibytesWithTwoDecimals) {
  EXPECT_EQ(TVLCacheSizeText(0), "0.00M");
  EXPECT_EQ(TVLCacheSizeText(1572864), "1.50M");
  EXPECT_EQ(TVLCacheSizeText(3743416), "3.57M");
  // In "清除缓存 （1.50M）" the highlighted part starts at index 5, right after four characters and a
  // space. Index 0 carries no attributes, while index 5 carries a 13-point font.
  ui::AttributedString text = highlightStr("（1.50M）", "清除缓存 （1.50M）");
  EXPECT_TRUE(text.attributesAtIndex(0).empty());
  ui::TextAttributes grey = text.attributesAtIndex(5);
  ASSERT_TRUE(ui::attributeValue<ui::Font>(grey, ui::FontAttributeName));
  EXPECT_EQ(ui::attributeValue<ui::Font>(grey, ui::FontAttributeName)->pointSize(), 13);
}

TEST_F(SettingsScreensTest, ClearingTheCacheAsksFirstThenEmptiesItAndSaysSo) {
  // The me tab's pictures are in and forgotten first: the cache holds only what is stored here,
  // and no picture arrives after the clearing to be kept. Its pictures load only once its record
  // (asked when the tab appeared) has come, so no load running means nothing until then.
  auto personal = std::dynamic_pointer_cast<TVLPersonalVC>(me->viewControllers().front());
  answered([&] { return !personal->personalAPIManager()->isLoading(); });
  answered([] { return kits::ImageLoader::shared().runningLoadCount() == 0; });
  // The disk is emptied before the 1.5 MiB store, so the row reads exactly 1.50M.
  kits::ImageCache::sharedImageCache().clearDisk();
  storeImageBytes(1572864);
  TVLStorage::setCache("{}", "k");
  auto settings = openSettings();
  // Section 1, row 1 is the clear-cache row, and its label includes the current size.
  EXPECT_EQ(rowText(settings, {1, 1}), "清除缓存 （1.50M）");
  writePNG("settings.png");

  ui::driving::tapRow(settings->myTableView(), {1, 1});
  tvltest::settle(*clock);
  auto alert = ui::driving::visibleAlertWithTag(kTVLClearCacheAlertTag);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title().value_or(""), "清除缓存");
  EXPECT_EQ(alert->message().value_or(""), "确认清除缓存？");
  // Cancelling leaves both the image cache and the response entry in place.
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  tvltest::settle(*clock);
  EXPECT_GT(kits::ImageCache::sharedImageCache().getSize(), 0u);
  EXPECT_TRUE(TVLStorage::cacheForURL("k"));

  ui::driving::tapRow(settings->myTableView(), {1, 1});
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  // Only the main-loop work already queued is run, without moving the clock, before the
  // confirmation HUD is read.
  base::RunLoop::main().runPending();
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "缓存已清除");
  EXPECT_EQ(kits::ImageCache::sharedImageCache().getSize(), 0u);
  EXPECT_FALSE(kits::ImageCache::sharedImageCache().imageFromMemoryCacheForKey("http://img/a.png"));
  EXPECT_FALSE(TVLStorage::cacheForURL("k"));
  // The row is recomputed after clearing and now shows the empty size.
  EXPECT_EQ(rowText(settings, {1, 1}), "清除缓存 （0.00M）");
}

TEST_F(SettingsScreensTest, SigningOutPopsAtOnceAndEndsTheSessionWhenMessagingHasSignedOut) {
  // Waits until messaging reports a login, so that signing out has a messaging sign-out to wait
  // for.
  answered([] {
    return TVLChatKit::sharedInstance()->messagingKit()->core()->loginService()->isCurrentLogined();
  });
  int notified = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLoginStatusChangeNotification, nullptr, [&](const base::Notification&) { ++notified; });
  storeImageBytes(1000);
  auto settings = openSettings();
  ui::driving::tapRow(settings->myTableView(), {3, 0});
  tvltest::settle(*clock);
  auto alert = ui::driving::visibleAlertWithTag(kTVLLogoutAlertTag);
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message().value_or(""), "退出后将无法收到别人的信息");
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  // The caches go and the screen pops without waiting for messaging.
  EXPECT_EQ(kits::ImageCache::sharedImageCache().getSize(), 0u);
  // Right after confirming, the caches are already empty but the session is still signed in. The
  // session ends only once messaging has signed out, during the settle.
  EXPECT_TRUE(TVLUserPassport::isLogined());
  tvltest::settle(*clock);
  EXPECT_EQ(me->viewControllers().size(), 1u);
  EXPECT_FALSE(TVLUserPassport::isLogined());
  // Exactly one login-status notification goes out, and the usage statistics forget the signed-in
  // user.
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(kits::UsageStatistics::shared().signedInUser(), "");
  // The observer's block captures the local counter, so it is removed before the test returns.
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

// Each row is tapped and the controller it pushes is checked, then the stack is popped back to the
// settings screen without animation.
TEST_F(SettingsScreensTest, RowsOpenTheirScreens) {
  auto settings = openSettings();
  auto tapAndTop = [&](IndexPath indexPath) {
    ui::driving::tapRow(settings->myTableView(), indexPath);
    tvltest::settle(*clock);
    return me->topViewController();
  };
  auto back = [&] {
    me->popToViewController(settings, false);
    tvltest::settle(*clock);
  };
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLBlacklistViewController>(tapAndTop({0, 0})));
  back();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLNewMsgNotifyViewController>(tapAndTop({1, 0})));
  back();
  auto chat = std::dynamic_pointer_cast<TVLChatViewController>(tapAndTop({2, 0}));
  ASSERT_TRUE(chat);
  // The support row opens a chat whose peer is the support account.
  EXPECT_EQ(chat->conversation().peerId, kTVLSupportPersonId);
  // Asked again from a screen above it, the facade goes back to the same conversation.
  me->pushViewController(std::make_shared<TVLBlacklistViewController>(), false);
  tvltest::settle(*clock);
  // The person is built from the support id and the configured messaging app key, the same peer
  // the row used.
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(
      kits::messaging::Person(kTVLSupportPersonId,
                              base::Settings::shared().string("messaging.app_key")),
      me);
  tvltest::settle(*clock);
  EXPECT_EQ(me->topViewController(), chat);
  back();
  auto cooperation = std::dynamic_pointer_cast<TVLBaseWebViewController>(tapAndTop({2, 1}));
  ASSERT_TRUE(cooperation);
  EXPECT_EQ(cooperation->titleString(), "商务合作");
  // The cooperation page is loaded from the server's web URL.
  EXPECT_EQ(cooperation->loadUrlString(), server->webURL() + "/tarvelund/cooperation");
  back();
  auto about = std::dynamic_pointer_cast<TVLAboutViewController>(tapAndTop({2, 2}));
  ASSERT_TRUE(about);
  // The about screen hides the tab bar while pushed.
  EXPECT_TRUE(about->hidesBottomBarWhenPushed());
}

TEST_F(SettingsScreensTest, TheAboutScreenShowsTheVersionAndOpensTheAgreement) {
  base::Settings::shared().set("bundle.short_version", "2.0.1");
  auto about = std::make_shared<TVLAboutViewController>();
  me->pushViewController(about, true);
  tvltest::settle(*clock);
  bool found = false;
  for (const auto& view : about->myTableView()->tableHeaderView()->subviews()) {
    auto label = std::dynamic_pointer_cast<ui::Label>(view);
    // The version label is "Version" followed directly by the short version, with no space.
    found |= label && label->text() == "Version2.0.1";
  }
  EXPECT_TRUE(found);
  writePNG("about.png");
  ui::driving::tapRow(about->myTableView(), {0, 0});
  tvltest::settle(*clock);
  auto web = std::dynamic_pointer_cast<TVLBaseWebViewController>(me->topViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->titleString(), "用户协议");
  // The agreement row opens a web page titled 用户协议 at the server's protocal path.
  EXPECT_EQ(web->loadUrlString(), server->webURL() + "/tarvelund/protocal");
}

// History runs cooperation, protocal, cooperation. The first back loads protocal and the second
// returns to cooperation, both still on this screen. Only the third back, with no history left,
// pops the screen.
TEST_F(SettingsScreensTest, TheWebPageGoesBackWithinItsHistoryBeforeLeaving) {
  auto web = openWeb("商务合作", server->webURL() + "/tarvelund/cooperation");
  ASSERT_TRUE(web->webView());
  // After the first page has loaded, progress is full and the screen's title is the given title
  // string.
  EXPECT_DOUBLE_EQ(web->progressView()->progress(), 1);
  EXPECT_EQ(web->title(), "商务合作");
  for (const char* page : {"/tarvelund/protocal", "/tarvelund/cooperation"}) {
    web->webView()->followLink(server->webURL() + page);
    answered([&] { return !web->webView()->isLoading(); });
  }
  EXPECT_EQ(me->topViewController(), web);
  web->backAction();
  answered([&] { return !web->webView()->isLoading(); });
  EXPECT_EQ(web->webView()->request().url, server->webURL() + "/tarvelund/protocal");
  web->backAction();
  answered([&] { return !web->webView()->isLoading(); });
  EXPECT_EQ(me->topViewController(), web);
  web->backAction();
  tvltest::settle(*clock);
  EXPECT_NE(me->topViewController(), web);
}

TEST_F(SettingsScreensTest, OnlyWebPagesLoadLinksAndRedirectsIncluded) {
  for (const char* url : {"ftp://example.com/a", "javascript:alert(1)", "tel:10086",
                          "file:///etc/passwd", "HTTPS://example.com"}) {
    // Of these five, only the upper-case HTTPS one counts as a web page, so the scheme check
    // ignores letter case and refuses the other four schemes.
    EXPECT_EQ(TVLIsWebPageURL(url), std::string(url).starts_with("HTTPS")) << url;
  }
  // The server's jump path redirects to a custom scheme, so the refusal must also cover redirects,
  // not just links.
  server->setAnswer("/web/jump", devserver::Answer::redirect("myapp://open?x=1"));
  auto web = openWeb("商务合作", server->webURL() + "/tarvelund/cooperation");
  for (const std::string& link :
       {std::string("tel:10086"), std::string("myapp://x"), server->webURL() + "/jump"}) {
    web->webView()->followLink(link);
    base::RunLoop::main().runUntil([&] { return !web->webView()->isLoading(); });
    tvltest::settle(*clock);
    // After each refused link or redirect, the original page stays, still titled 商务合作.
    EXPECT_EQ(web->webView()->pageTitle(), "商务合作") << link;
  }
  // The call link never reaches the system.
  for (const auto& request : ui::Application::sharedApplication().urlRequests()) {
    EXPECT_NE(request.url, "tel:10086");
  }

  // A screen started on a non-web URL loads nothing. One started on an empty URL has no web view
  // at all, yet its back action still pops it.
  auto refused = openWeb("x", "myapp://start");
  EXPECT_TRUE(refused->webView()->pageText().empty());
  auto empty = openWeb("空", "");
  EXPECT_FALSE(empty->webView());
  empty->backAction();
  tvltest::settle(*clock);
  EXPECT_NE(me->topViewController(), empty);
}

TEST_F(SettingsScreensTest, ActivityPagesOfferTheMapOfTheirPlace) {
  auto web = std::make_shared<TVLBaseWebViewController>();
  web->setTitleString(kTVLActivityDetailTitle);
  // Latitude is given as a string and longitude as a number. The map below reads both as doubles.
  web->setDataSource({{"lat", "22.54"}, {"lng", 114.05}, {"activityName", "爬山"}});
  me->pushViewController(web, true);
  tvltest::settle(*clock);
  // With the activity detail title, the navigation bar gets a right button with an image that
  // pushes a map of the data source's place and name.
  std::shared_ptr<ui::Button> mapButton = web->superNavBarView()->rightButton();
  ASSERT_TRUE(mapButton);
  EXPECT_TRUE(mapButton->imageForState(ui::ControlStateNormal));
  ui::driving::tapView(mapButton);
  tvltest::settle(*clock);
  auto map = std::dynamic_pointer_cast<TVLMapViewController>(me->topViewController());
  ASSERT_TRUE(map);
  EXPECT_DOUBLE_EQ(map->merchentLatitude(), 22.54);
  EXPECT_DOUBLE_EQ(map->merchentLongitude(), 114.05);
  EXPECT_EQ(map->merchentName(), "爬山");

  auto other = std::make_shared<TVLBaseWebViewController>();
  other->setTitleString("商务合作");
  me->pushViewController(other, true);
  tvltest::settle(*clock);
  // On a page with any other title, tapping the right button pushes nothing, and this page stays
  // on top.
  ui::driving::tapView(other->superNavBarView()->rightButton());
  tvltest::settle(*clock);
  EXPECT_EQ(me->topViewController(), other);
}

}  // namespace
}  // namespace shelltest
