// Shared by the tests of the personal lists: the devserver with its fixtures, a signed-in user,
// the manual clock, a key window showing a navigation stack, in-memory response caches for the
// lists, and helpers to answer requests, let everything in flight end, find rows and write
// pictures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/alerts.h"
#include "platform/net/http_client.h"
#include "platform/ui/app/window.h"
#include "platform/ui/lists/table_view.h"
#include "tests/support/held_answers.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace mylists {

using base::Value;

inline constexpr char kUserID[] = "12";

// `count` invitation entries as the server sends them, ids from `first`; `collect` adds the
// like's "collectID".
inline Value invitationEntries(int count, int first = 3000, bool collect = false) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) {
    Value entry = {{"inviteID", std::to_string(first + i)},
                   {"userName", "苏晴"},
                   {"userID", std::to_string(20000 + i)},
                   {"userImg", ""},
                   {"age", "23"},
                   {"sex", "0"},
                   {"constellation", "双子座"},
                   {"activityName", "西湖夜游"},
                   {"desc", "夜游"},
                   {"content", "一起去断桥看夜景"},
                   {"inviteTime", "2026-12-19 19:30"},
                   {"inviteType", "双人约会"},
                   {"payType", "AA制"},
                   {"payCredit", "0"},
                   {"cityName", "杭州"},
                   {"job", "互联网"},
                   {"duties", "设计师"}};
    if (collect) entry["collectID"] = std::to_string(7000 + i);
    list.push_back(std::move(entry));
  }
  return list;
}

// `count` liked activities, ids from `first`.
inline Value activityEntries(int count, int first = 2001, const std::string& ifCollect = "2") {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"activityID", std::to_string(first + i)},
                    {"posterImg", ""},
                    {"activityName", "良渚遗址骑行"},
                    {"activityTime", "2026-12-20 09:00"},
                    {"activityAddress", "杭州市余杭区良渚街道美丽洲路"},
                    {"price", "60"},
                    {"launchNum", "7"},
                    {"activityLink", "http://127.0.0.1:8600/web/activity/2002.html"},
                    {"lat", "30.3960"},
                    {"lng", "120.0290"},
                    {"businessArea", "良渚"},
                    {"ifCollect", ifCollect}});
  }
  return list;
}

inline Value ok(const Value& data) {
  return {{"code", 200}, {"msg", "成功"}, {"data", data}};
}
inline Value refusal(const std::string& msg) {
  return {{"code", 500}, {"msg", msg}};
}

class MyListTest : public reqtest::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    clock = base::testing::installManualClock();
    TVLUserPassport::storageUserInfo({{"userID", kUserID}, {"userName", "小林"}});
    TVLUserPassport::setUserAccountStatusWithStatus(3);
    home = std::make_shared<TVLBaseViewController>();
    navigation = std::make_shared<TVLBaseNavigationController>(home);
    window = std::make_shared<ui::Window>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    for (int i = 0; i < 10 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton(0);
  }

  // From now on `method` answers `value`; once() answers only the next request.
  void answer(const std::string& method, const Value& value) {
    server->setAnswer(method, devserver::Answer::json(value));
  }
  // As answer(), but the next request's answer is held until releaseWhenAsked(), so the test
  // can look at the client while that request is out.
  void answerLater(const std::string& method, const Value& value) {
    answer(method, value);
    devserver::Answer held = devserver::Answer::json(value);
    held.held = true;
    server->addOneTimeAnswer(method, held);
  }
  // Once `method` has been asked `count` times in all, lets the held answers go.
  void releaseWhenAsked(const std::string& method, size_t count) {
    ASSERT_TRUE(tvltest::releaseWhenAsked(*server, method, count));
  }
  void once(const std::string& method, const Value& value) {
    server->addOneTimeAnswer(method, devserver::Answer::json(value));
  }
  size_t requestCount(const std::string& method) { return server->requests(method).size(); }
  std::map<std::string, std::string> lastForm(const std::string& method) {
    auto sent = server->requests(method);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }

  // Runs the main loop and the clock until no request is in flight and nothing more is queued:
  // answers, the refreshes they start, animations and HUD fades all end.
  void settleRequests() {
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(base::RunLoop::main().runUntil(
          [] { return net::HttpClient::shared().activeCount() == 0; }));
      tvltest::settle(*clock);
      if (net::HttpClient::shared().activeCount() == 0) return;
    }
    FAIL() << "requests kept coming";
  }

  // Pushes `screen` after `prepare` (which gives its list managers `cache`), and settles.
  template <typename Screen>
  std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen,
                               const std::function<void(Screen&)>& prepare) {
    prepare(*screen);
    navigation->pushViewController(screen, true);
    settleRequests();
    return screen;
  }

  std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }

  void picture(const std::string& name) { ASSERT_TRUE(tvltest::writePicture(*window, name)); }

  std::shared_ptr<reqtest::MemoryResponseCache> cache =
      std::make_shared<reqtest::MemoryResponseCache>();
  std::shared_ptr<TVLBaseViewController> home;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace mylists
