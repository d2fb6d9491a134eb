// The relation code (button texts and states, source lines, the countdown), the friend test on
// the integer 100, the row's id as sent, and the profile and friend endpoints: what each keeps,
// that their failures are logged and which of them run the base hook, that none shows a message,
// and the profile's parameters.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/base/time_zone.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/people/add_friend/TVLSearchUserManager.h"
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"
#include "tvl_ios/people/shared/TVLFriendsManagers.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/people/shared/TVLPersonRowParts.h"
#include "tvl_ios/people/shared/TVLRelationCode.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

TEST(RelationCodeTest, EachCodeHasItsButtonAndSourceLine) {
  struct Case {
    long code;
    const char* text;  // "" for no button
    bool active;
    const char* source;
  };
  // In these cases the tens digit 1, 2 or 3 picks the source line, and the ones digit 0, 1 or 2
  // picks an add, requested or accept button. Requested and added (100) are the only inactive
  // buttons. Codes outside the table, such as 3, 13, 33, 40 or -1, get no button and no source
  // line.
  const Case cases[] = {
      {0, "加好友", true, ""},
      {1, "已请求", false, ""},
      {2, "接受", true, ""},
      {10, "立即添加", true, "推荐添加：邀约确认"},
      {11, "已请求", false, "推荐添加：邀约确认"},
      {12, "立即接受", true, "推荐添加：邀约确认"},
      {20, "立即添加", true, "推荐添加：邀请码"},
      {22, "立即接受", true, "推荐添加：邀请码"},
      {31, "已请求", false, "推荐添加：通讯录好友"},
      {32, "立即接受", true, "推荐添加：通讯录好友"},
      {100, "已添加", false, ""},
      {3, "", false, ""},
      {13, "", false, ""},
      {33, "", false, ""},
      {40, "", false, ""},
      {-1, "", false, ""},
  };
  for (const Case& c : cases) {
    // The friends-tab variant; the same code can give a different button on the new-friends row.
    auto button = TVLRelationButtonFor(c.code, TVLRelationRow::kFriendsTab);
    // A missing button counts as an empty title and as inactive.
    EXPECT_EQ(button ? button->text : "", c.text) << c.code;
    EXPECT_EQ(button && button->active, c.active) << c.code;
    EXPECT_EQ(TVLRelationSourceLine(c.code), c.source) << c.code;
  }
  // Code 0 has an add button on the friends tab but no button on the new-friends row.
  EXPECT_FALSE(TVLRelationButtonFor(0, TVLRelationRow::kNewFriends).has_value());
}

TEST(RelationCodeTest, FriendsAreTheInteger100AndIdsGoOutAsText) {
  // The weight is parsed before the test, so "100" and 100 are both friends, while "10" and a
  // missing weight are not.
  EXPECT_TRUE(TVLRelationIsFriend({{"weight", "100"}}));
  EXPECT_TRUE(TVLRelationIsFriend({{"weight", 100}}));
  EXPECT_FALSE(TVLRelationIsFriend({{"weight", "10"}}));
  EXPECT_FALSE(TVLRelationIsFriend(Value::object()));
  // A text code is read as its number.
  EXPECT_EQ(TVLRelationCodeOf({{"weight", "22"}}), 22);
  EXPECT_EQ(TVLPersonRowUserID({{"userID", 20005}}), "20005");
  EXPECT_EQ(TVLPersonRowUserID({{"userID", "20005"}}), "20005");
  EXPECT_EQ(TVLPersonRowUserID(Value::object()), "");
}

TEST(RelationCodeTest, TheCountdownCountsWholeHoursLeftOfADay) {
  auto clock = base::testing::installManualClock();
  // The created times carry no zone, so they are read in this zone.
  base::Settings::shared().set("device.time_zone", "Asia/Shanghai");
  // Local wall-clock 2026-12-15 12:00:40 (cut to 12:00).
  clock->setWall(*base::parseDate("2026-12-15 12:00:40", "yyyy-MM-dd HH:mm:ss",
                                  *base::TimeZone::named("Asia/Shanghai")));
  struct Case {
    long code;
    const char* createTime;
    const char* line;
  };
  // Elapsed hours are rounded half to even (23.5 becomes 24, but 22.5 becomes 22) and then
  // subtracted from 24. So 23h29m elapsed rounds to 23 and leaves 1h. A full day or more shows the
  // soon line, and a time one hour ahead gives 25h. Codes 11 and 2 have no countdown, and a time
  // that does not parse gives none.
  const Case cases[] = {
      {10, "2026-12-14 12:31:00", "1h后自动添加"},   // 23 h 29 min
      {10, "2026-12-14 12:30:00", "即将添加"},       // 23.5 rounds to 24
      {20, "2026-12-14 13:30:00", "2h后自动添加"},   // 22.5 rounds to 22
      {30, "2026-12-14 12:00", "即将添加"},          // exactly a day
      {12, "2026-12-15 13:00:00", "25h后自动接受"},  // an hour ahead
      {32, "2026-12-13", "即将接受"},
      {22, "2026-12-15 11:00:00", "23h后自动接受"},
      {11, "2026-12-15 11:00:00", ""},
      {2, "2026-12-15 11:00:00", ""},
      {10, "昨天", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVLRelationCountdownLine(c.code, c.createTime), c.line)
        << c.code << " " << c.createTime;
  }
}

class PeopleEndpointsTest : public reqtest::RequestLayerTest {
 protected:
  // The test's screen serves as delegate, parameter source and interceptor at once, so it counts
  // every callback and journals the interceptor's events.
  template <class Manager>
  std::shared_ptr<Manager> wire(const std::shared_ptr<Manager>& manager) {
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    manager->setInterceptor(screen);
    return manager;
  }
  // Waits for the total of successes and failures to rise, so the call has ended whichever way it
  // went. The assertion fails if neither callback arrives.
  void call(RTAPIBaseManager& manager) {
    const int before = screen->successes + screen->failures;
    manager.loadData();
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures > before; }));
  }
  // The answer serves only the next request to that endpoint; later calls get the fixture's answer
  // again.
  void answerNext(const std::string& endpoint, const Value& answer) {
    server->addOneTimeAnswer(endpoint, devserver::Answer::json(answer));
  }
  // The system log's line that holds `text`, or "".
  static std::string loggedLine(const std::string& text) {
    // Reads the whole log anew on each call, so a line written after an earlier read is still
    // found.
    std::istringstream log(
        base::readFile(base::AppDirectories::home() + "/log/system.log").value_or(""));
    for (std::string line; std::getline(log, line);) {
      if (line.find(text) != std::string::npos) return line;
    }
    return "";
  }
  bool heard(const std::string& event) const {
    // The screen journals its events under a "screen." prefix.
    return std::find(journal->begin(), journal->end(), "screen." + event) != journal->end();
  }
  std::shared_ptr<reqtest::Screen> screen = std::make_shared<reqtest::Screen>(journal);
};

TEST_F(PeopleEndpointsTest, TheProfileKeepsOnlyADictionaryAndItsFailureShowsNothing) {
  auto manager = wire(TVLPersonDetailAPIManager::create());
  // Before any load, the profile is an empty object.
  EXPECT_EQ(manager->personalInfo(), Value::object());
  screen->params = TVLPersonDetailParams("20000");
  call(*manager);
  EXPECT_EQ(manager->personalInfo().value("userName", ""), "小林");
  // The fixture's pictures point at this server.
  EXPECT_EQ(manager->personalInfo()["userImgs"][0],
            server->baseURL() + "/web/people/photo_lake.png");

  // A success whose data is text rather than a dictionary still counts as a success, but the kept
  // profile does not change.
  answerNext("interface=User&api=PersonDetail", {{"code", 200}, {"msg", ""}, {"data", "无"}});
  call(*manager);
  EXPECT_EQ(screen->successes, 2);
  EXPECT_EQ(manager->personalInfo().value("userName", ""), "小林");

  // A 500 failure keeps the profile and runs the base hook. Showing any message is left to the
  // screen: no toast and no alert appear.
  answerNext("interface=User&api=PersonDetail", {{"code", 500}, {"msg", "用户不存在"}});
  call(*manager);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_TRUE(heard("beforeFail"));  // the base hook runs
  EXPECT_EQ(manager->personalInfo().value("userName", ""), "小林");
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
}

TEST_F(PeopleEndpointsTest, TheViewerGoesOutOnlyWhenSignedIn) {
  // Signed out, only the visited user's id goes out. Once signed in, the user's own id is added as
  // userID.
  EXPECT_EQ(TVLPersonDetailParams("20000"), (Value{{"visitorID", "20000"}}));
  TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小明"}});
  EXPECT_EQ(TVLPersonDetailParams("20000"), (Value{{"visitorID", "20000"}, {"userID", "12"}}));
}

TEST_F(PeopleEndpointsTest, FriendEndpointsKeepTheirKindAndLogFailuresWithoutTheBaseHook) {
  auto friends = wire(TVLFriendsManager::create());
  auto apply = wire(TVLApplyFriendsManager::create());
  auto operate = wire(TVLOperateFriendsManager::create());
  screen->params = {{"userID", "12"}};
  call(*friends);
  call(*apply);
  // The fixtures: a recommendation of every relation code, and twelve new friends.
  EXPECT_EQ(friends->dataSource()["recommend"].size(), 13u);
  EXPECT_EQ(apply->dataSource().size(), 12u);

  // Data of the wrong kind leaves what each had.
  answerNext("interface=FriendsManager&api=Friends", {{"code", 200}, {"data", Value::array()}});
  answerNext("interface=FriendsManager&api=ApplyFriends",
             {{"code", 200}, {"data", Value::object()}});
  call(*friends);
  call(*apply);
  // The fixture's friendsNum is still present, so the array did not replace the dictionary.
  EXPECT_EQ(friends->dataSource()["friendsNum"], "18");
  EXPECT_EQ(apply->dataSource().size(), 12u);

  // A failure of any friend, user-list or contact endpoint is logged with its answer and the
  // screen's callback alone says what the user sees. The user lists also run the base hook, so an
  // interceptor hears of it; the friend and add-contact endpoints stop at the line.
  auto myFriends = wire(TVLMyFriendsManager::create());
  auto search = wire(TVLSearchUserManager::create());
  auto contact = wire(TVLAddLinkmanAPIManager::create());
  const struct {
    RTAPIBaseManager* manager;
    bool interceptorHears;
  } failures[] = {
      {friends.get(), false}, {apply.get(), false},    {operate.get(), false},
      {contact.get(), false}, {myFriends.get(), true}, {search.get(), true},
  };
  for (const auto& c : failures) {
    RTAPIBaseManager* manager = c.manager;
    // The message names the endpoint, so the log search below finds this call's line rather than
    // an earlier one.
    const std::string message = "busy:" + manager->methodName();
    answerNext(manager->methodName(), {{"code", 400}, {"msg", message}});
    // Cleared so that heard sees only this call's events.
    journal->clear();
    const int failureCount = screen->failures;
    call(*manager);
    EXPECT_EQ(screen->failures, failureCount + 1) << manager->methodName();
    EXPECT_EQ(heard("beforeFail"), c.interceptorHears) << manager->methodName();
    // The log is polled until the line with this message carries ERROR:, which shows that each
    // endpoint writes its failure to the system log.
    EXPECT_TRUE(pumpUntil([&] { return loggedLine(message).find("ERROR:") != std::string::npos; }))
        << manager->methodName();
  }
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);

  // The form sent is exactly these parameters, all as text, with nothing added.
  screen->params = {{"userID", "12"}, {"objUserID", "20000"}, {"type", "1"}, {"weight", "0"}};
  call(*operate);
  EXPECT_EQ(server->requests("interface=FriendsManager&api=OperateFriends").back().form,
            (std::map<std::string, std::string>{
                {"userID", "12"}, {"objUserID", "20000"}, {"type", "1"}, {"weight", "0"}}));
}

}  // namespace
