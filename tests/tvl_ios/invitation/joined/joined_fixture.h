// What the joined-invitation screen tests share: the in-process devserver with its fixtures, a
// signed-in user, a window with a navigation stack over a plain home screen, the manual clock,
// and readers of the answers, the statistics and the exception view.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace joinedtest {

using base::Value;

// The signed-in user's id, stored in SetUp; the own-list tests expect it both as "userID" and as
// "currentUserID", and another user's page sends it only as "currentUserID".
inline constexpr char kSignedInUserID[] = "12";
// The devserver method keys for the four invitation endpoints; tests pass them to answer(),
// forms() and the server's requestCount() to set or read one endpoint.
inline constexpr char kList[] = "interface=Invite&api=JoinInviteList";
inline constexpr char kHide[] = "interface=Invite&api=HideOrShowInvite";
inline constexpr char kOngoing[] = "interface=Invite&api=ongoingInvite";
inline constexpr char kInfo[] = "interface=Invite&api=JoinInviteInfo";

class JoinedScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    startServer();
    TVLUserPassport::storageUserInfo({{"userID", kSignedInUserID}, {"userName", "小林"}});

    // The manual clock is kept so tests can hand it to tvltest::settle after a push or pop,
    // letting animations and timers finish without real waiting.
    clock = base::testing::installManualClock();
    showHome();
  }
  void TearDown() override {
    // A shown alert stays up between tests, so up to ten are closed by tapping "OK" before the
    // base teardown; the cap stops the loop if an alert never goes away.
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton("OK");
    ScreenTest::TearDown();
  }

  // A fixture file's answer object.
  static Value fixture(const std::string& name) {
    // Reads a JSON file from the source tree's devserver fixtures; a missing file or text that
    // does not parse fails the check, naming the file, and yields an empty object so the test can
    // still run on.
    std::optional<std::string> text =
        base::readFile(tvltest::sourceDir() + "/devserver/fixtures/Invite/" + name);
    std::optional<Value> value = text ? base::parseJson(*text) : std::nullopt;
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(Value::object());
  }
  // Wraps `data` in the server's success envelope, code 200, as the screens expect from every
  // endpoint.
  static Value success(Value data) { return {{"code", 200}, {"msg", "成功"}, {"data", data}}; }
  // Sets a standing answer: every later request to `method` gets it until another call replaces
  // it.
  void answer(const std::string& method, const Value& value) {
    server->setAnswer(method, devserver::Answer::json(value));
  }

  // Each recorded request's form fields, in the order the server received them, so at(0) is the
  // first request and at(1) the second.
  std::vector<std::map<std::string, std::string>> forms(const std::string& method) {
    std::vector<std::map<std::string, std::string>> result;
    for (const auto& request : server->requests(method)) result.push_back(request.form);
    return result;
  }

  // The "page_begin" / "page_end" events, as "begin Page" and "end Page".
  static std::vector<std::string> pageEvents() {
    // Other recorded statistics events are skipped; for example a page_begin then page_end for
    // "SelfParticipatePage" become "begin SelfParticipatePage", "end SelfParticipatePage".
    std::vector<std::string> events;
    for (const Value& event : kits::UsageStatistics::recordedEvents()) {
      std::string kind = base::stringValue(event, "event");
      if (kind == "page_begin" || kind == "page_end") {
        events.push_back((kind == "page_begin" ? "begin " : "end ") +
                         base::stringValue(event, "page"));
      }
    }
    return events;
  }
  static bool showsException(TVLBaseViewController& screen, unsigned long type) {
    const auto& view = screen.exceptionView();
    // True only when the exception view is in the hierarchy, not hidden, and of the asked type.
    return view->superview() && !view->isHidden() && view->exceptionViewType() == type;
  }
  static bool showsNoException(TVLBaseViewController& screen) {
    // True when the exception view was never added or is hidden, whatever its type.
    return !screen.exceptionView()->superview() || screen.exceptionView()->isHidden();
  }
};

}  // namespace joinedtest
