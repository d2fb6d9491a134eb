// Shared by the publishing tests: the devserver with the fixtures and its web pages (the avatar
// comes from there), a signed-in user, a window whose home screen the final launch step is
// pushed on (or presented over), the manual clock, and the share kit's platforms answering only
// when a test says so.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/share/share_kit.h"
#include "platform/ui/app/application.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/invitation/publish/TVLEditCreditViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSocialShareManager.h"

namespace pubtest {

inline constexpr char kRanking[] = "interface=Invite&api=Ranking";
inline constexpr char kRelease[] = "interface=Invite&api=ReleaseInvite";
inline constexpr char kPhoneBook[] = "interface=UserManager&api=phoneBook";

class PublishTest : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    base::driving::simulateRelaunch();
    startServer(serverOptions(/*web=*/true));
    base::Settings::shared().set("share.response_code", "");
    TVLSocialShareManager::defaultTVLSocialShareManager()->configData();
    signIn(3);
    // Notifications allowed, so the finished screen suggests nothing unless a test says so.
    ui::Application::sharedApplication().registerUserNotificationSettings(
        ui::UserNotificationSettings::settingsForTypes(ui::UserNotificationTypeAlert));

    clock = base::testing::installManualClock();
    showHome();
  }
  void TearDown() override {
    // A shown alert keeps itself alive; close it so the next test starts with none.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton(0);
    window.reset();
    base::driving::simulateRelaunch();
    base::RunLoop::main().runPending();
    server->stop();
  }

  void signIn(long long accountStatus) {
    TVLUserPassport::storageUserInfo({{"userID", "12"},
                                      {"userName", "小林"},
                                      {"imName", "im12"},
                                      {"imPwd", "pw12"},
                                      {"userImg", server->webURL() + "/poster/baoshi.png"},
                                      {"accountStatus", accountStatus}});
  }

  // The step as the launch form makes it: its inputs from the form's state and the launch-init
  // answer.
  std::shared_ptr<TVLEditCreditViewController> makeStep(bool isFirstInvite = false,
                                                        long sharePlat = 3) {
    auto step = std::make_shared<TVLEditCreditViewController>();
    step->setSharePlat(sharePlat);
    step->setActivityInfo({{"activityID", "301"},
                           {"activityName", "外滩夜游"},
                           {"activityAddress", "上海市黄浦区中山东一路"},
                           {"activityTime", "2026-12-20 19:00"},
                           {"price", 80}});
    step->setLeastCredit("5");
    step->setRestCreditNum("120");
    step->setShareUrl("http://share.example.com/invite?");
    step->setIsFirstInvite(isFirstInvite);
    step->setFriendsNum(36);
    step->setMutualFriendsNum(418);
    step->setStrangerNum(20000);
    step->setDataSource({{"userID", "12"},
                         {"content", "一起看外滩的夜景"},
                         {"payType", 1},
                         {"inviteObject", 0},
                         {"inviteNum", 1},
                         {"activityID", "301"},
                         {"inviteTime", "2026-12-20 19:00"},
                         {"lng", "121.490317"},
                         {"lat", "31.241701"}});
    return step;
  }

  // Pushes the step and waits for its first ranking.
  std::shared_ptr<TVLEditCreditViewController> openStep(bool isFirstInvite = false,
                                                        long sharePlat = 3) {
    auto step = makeStep(isFirstInvite, sharePlat);
    navigation->pushViewController(step, true);
    tvltest::settle(*clock);
    answered([&] { return server->answeredCount(kRanking) >= 1 && !step->rankNum().empty(); });
    return step;
  }

  // The text of the HUD shown last (a hint is a HUD with text only), while it is up.
  static std::string hintText() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "(no hint)";
  }
  static const std::vector<kits::SharePost>& posts() { return kits::ShareKit::shared().posts(); }
};

}  // namespace pubtest
