// Shared by the launch form and modify screen tests: the devserver with the fixtures, a signed-in
// user of a given sex, a window whose home screen the forms are pushed on, the manual clock at
// 2026-12-14 10:00 in Shanghai (the device's zone), and helpers to reach rows, tap choices and
// read the alert shown.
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
#include "platform/driving/ui/touches.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/invitation/form/TVLInviteFormScreen.h"
#include "tvl_ios/invitation/form/TVLLaunchCostCell.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace formtest {

inline constexpr char kInviteInit[] = "interface=Base&api=InviteInit";
inline constexpr char kUpdateInviteInit[] = "interface=Invite&api=UpdateInviteInit";
inline constexpr char kUpdateInvite[] = "interface=Invite&api=UpdateInvite";
inline constexpr char kRanking[] = "interface=Invite&api=Ranking";
// 2026-12-14 02:00 GMT, 10:00 in Shanghai.
inline constexpr double kNow = 1797213600;

inline base::Value activityRecord() {
  return {{"activityID", "301"},
          {"activityName", "外滩夜游"},
          {"activityAddress", "上海市黄浦区中山东一路"},
          {"activityTime", "2026-12-20 19:00"},
          {"activityLink", "http://127.0.0.1:8600/web/activity/2001.html"},
          {"posterImg", ""},
          {"price", 80}};
}

class FormTest : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    base::driving::simulateRelaunch();
    base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
    startServer(serverOptions(/*web=*/true));
    base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
    signIn("0");
    TVLUserPassport::setCurrentCLLocation({{"latitude", "31.2417"}, {"longitude", "121.4903"}});
    clock = base::testing::installManualClock(kNow);
    showHome();
  }
  void TearDown() override {
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton(0);
    window.reset();
    base::driving::simulateRelaunch();
    base::RunLoop::main().runPending();
    server->stop();
  }

  void signIn(const std::string& sex) {
    TVLUserPassport::storageUserInfo(
        {{"userID", "12"}, {"userName", "小林"}, {"userSex", sex}, {"accountStatus", 3}});
  }

  // Pushes `screen` and waits until `method` has been answered `count` times.
  void open(const std::shared_ptr<TVLInviteFormScreen>& screen, const std::string& method,
            size_t count = 1) {
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    answered([&] {
      return server->answeredCount(method) >= count && !screen->dataManager()->isLoading();
    });
  }

  // Settles a second time: what an answer starts (a HUD, a reload) runs its own course after.
  void answered(const std::function<bool()>& done) {
    ScreenTest::answered(done);
    settle();
  }

  template <class Cell>
  std::shared_ptr<Cell> cell(TVLInviteFormScreen& screen, const ui::IndexPath& path) {
    screen.myTableView()->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, false);
    screen.myTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(screen.myTableView()->cellForRowAtIndexPath(path));
  }
  // The titles of a choice row's buttons and the index marked red.
  std::pair<std::vector<std::string>, long> choices(TVLInviteFormScreen& screen,
                                                    const ui::IndexPath& path) {
    auto row = cell<TVLLaunchCostCell>(screen, path);
    std::vector<std::string> titles;
    long marked = -1;
    if (!row) return {titles, marked};
    for (long i = 0; auto button = row->buttonAt(i); ++i) {
      titles.push_back(button->titleForState(ui::ControlStateNormal).value_or(""));
      if (button->titleColorForState(ui::ControlStateNormal) == rgbColor(251, 94, 94)) marked = i;
    }
    return {titles, marked};
  }
  void tapChoice(TVLInviteFormScreen& screen, const ui::IndexPath& path, long index) {
    auto row = cell<TVLLaunchCostCell>(screen, path);
    ASSERT_NE(row, nullptr);
    auto button = row->buttonAt(index);
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    tvltest::settle(*clock);
  }
  // The message of the alert shown, which has no title and the one button "OK"; taps it away.
  std::string takeOKAlert() {
    auto alert = ui::driving::visibleAlert();
    if (!alert) return "(no alert)";
    EXPECT_FALSE(alert->title().has_value());
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    std::string message = alert->message().value_or("");
    ui::driving::tapAlertButton("OK");
    tvltest::settle(*clock);
    return message;
  }
  static std::string hintText() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "(no hint)";
  }
};

}  // namespace formtest
