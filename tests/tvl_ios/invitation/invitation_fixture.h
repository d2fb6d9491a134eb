// Shared by the invitation tests: the request-layer fixture with a key window (the managers show
// their messages on it), a signed-in user, a screen attached to a manager, and readers of the
// toast and the alert shown.
#pragma once

#include <memory>
#include <string>

#include "platform/driving/base/relaunch.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/net/reachability.h"
#include "platform/ui/app/window.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace invtest {

using base::Value;

inline constexpr char kSignedInUserID[] = "12";

class InvitationTest : public reqtest::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    window->makeKeyAndVisible();
    TVLUserPassport::storageUserInfo({{"userID", kSignedInUserID}, {"userName", "小林"}});
    screen = std::make_shared<reqtest::Screen>(journal);
  }
  void TearDown() override {
    // A shown alert keeps itself alive; close it so the next test starts with none.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton("OK");
    net::Reachability::shared().overrideStatusForTesting(std::nullopt);
  }

  // Makes the screen the manager's delegate and parameter source.
  template <typename Manager>
  std::shared_ptr<Manager> attach(std::shared_ptr<Manager> manager) {
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    return manager;
  }

  // Waits until the screen has heard `answers` outcomes in all.
  void waitForAnswers(int answers) {
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures >= answers; }));
  }

  // Answers `method` with `value` (an answer object) from now on.
  void answer(const std::string& method, const Value& value) {
    server->setAnswer(method, devserver::Answer::json(value));
  }

  // The form fields of the last request to `method`.
  std::map<std::string, std::string> lastForm(const std::string& method) {
    auto sent = server->requests(method);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }

  static std::string toastText() {
    auto toast = kits::driving::lastShownToast();
    return toast ? toast->text() : "(no toast)";
  }
  static std::string alertText() {
    auto alert = ui::driving::visibleAlert();
    if (!alert) return "(no alert)";
    EXPECT_FALSE(alert->title().has_value());
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    return alert->message().value_or("");
  }

  static void takeNetworkAway() {
    net::Reachability::shared().overrideStatusForTesting(net::Reachability::Status::kNotReachable);
  }

  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  std::shared_ptr<reqtest::Screen> screen;
};

// A refusal by the server with `msg`.
inline Value refusal(const Value& msg) {
  return {{"code", 500}, {"msg", msg}};
}

}  // namespace invtest
