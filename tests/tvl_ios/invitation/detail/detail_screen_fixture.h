// What the detail screens' tests share: the in-process devserver answering from the fixtures
// (the detail record patched per test), a signed-in user, a window with a base navigation stack
// and the manual clock, and readers of what the screens show.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controllers/alert_box.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace detailtest {

inline constexpr char kDetails[] = "interface=Invite&api=InviteDetails";
inline constexpr char kOwnID[] = "12";
inline constexpr char kLauncherID[] = "20000";

class DetailScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    startServer();
    base::Settings::shared().set("messaging.app_key", "23456789");
    signIn(kOwnID);

    clock = base::testing::installManualClock();
    showHome();
  }
  void TearDown() override {
    // A shown alert keeps itself alive; close them so the next test starts with none.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) {
      auto titles = ui::driving::visibleAlert()->buttonTitles();
      if (titles.empty() || !ui::driving::tapAlertButton(titles.front())) break;
      tvltest::settle(*clock);
    }
    ScreenTest::TearDown();
  }

  // Starts messaging and signs in as the own user: conversations open only for a signed-in
  // messaging user.
  static void signInToMessaging() {
    TVLChatKit::sharedInstance()->callThisInDidFinishLaunching();
    bool signedIn = false;
    TVLChatKit::sharedInstance()->callThisAfterISAccountLoginSuccessWithYWLoginId(
        kOwnID, "pw", nullptr, [&] { signedIn = true; }, [](const kits::Error&) {});
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return signedIn; }));
  }

  static void signIn(const std::string& userID, const std::string& sex = "0") {
    TVLUserPassport::storageUserInfo(
        {{"userID", userID}, {"userName", "阿青"}, {"userSex", sex}, {"accountStatus", 1}});
  }

  // The fixture record with `patch` merged into its "data", answered from now on.
  void answerDetail(const base::Value& patch) {
    auto text = base::readFile(server->fixturesDir() + "/Invite/InviteDetails.json");
    ASSERT_TRUE(text);
    base::Value answer = *base::parseJson(*text);
    for (const auto& [key, value] : patch.items()) answer["data"][key] = value;
    server->setAnswer(kDetails, devserver::Answer::json(answer));
  }

  // Waits until the request `manager` runs has been answered and heard.
  template <class Manager>
  void finished(const std::shared_ptr<Manager>& manager) {
    answered([&] { return !manager->isLoading(); });
  }

  static std::string alertTitle() {
    auto alert = ui::driving::visibleAlert();
    return alert ? alert->title().value_or("") : "(no alert)";
  }
  static std::string alertMessage() {
    auto alert = ui::driving::visibleAlert();
    return alert ? alert->message().value_or("") : "(no alert)";
  }
  static std::string toastText() {
    auto toast = kits::driving::lastShownToast();
    return toast ? toast->text() : "(no toast)";
  }
  static std::string hintText() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "(no hint)";
  }
};

}  // namespace detailtest
