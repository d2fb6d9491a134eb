// The personal invitation lists, the applicant list and the evaluation requests: what they
// send, how they page, what they keep and how they show a failure.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/text_measurement.h"
#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoAPIManager.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLEvaluationAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLPersonalInviteAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;
using Form = std::map<std::string, std::string>;

// Method strings naming each endpoint in the server log. kDelete is shared by both delete
// managers.
constexpr const char* kLaunched = "interface=Invite&api=LaunchInviteList";
constexpr const char* kSignedUp = "interface=Invite&api=MyRegistList";
constexpr const char* kJoined = "interface=Invite&api=JoinInviteList";
constexpr const char* kDelete = "interface=Invite&api=deleteInvite";

class LaunchEndpointsTest : public invtest::InvitationTest {};

// The fixtures give 20 rows on page 1 and 13 on page 2.
TEST_F(LaunchEndpointsTest, TheLaunchedListPagesTheFixturesAndFillsTheSignedInUser) {
  auto launched = attach(TVLSendInvitationsAPIManager::create());
  launched->setCache(std::make_shared<reqtest::MemoryResponseCache>());
  // An empty-string userID and a null one are both replaced by the signed-in user's "12". The page
  // fields are filled in as pn 1 and ps 20.
  for (const Value& userID : {Value(""), Value(nullptr)}) {
    screen->params = {{"userID", userID}};
    launched->refreshData();
    // The wait target is one more than the answers so far, so each refresh is awaited in turn.
    waitForAnswers(screen->successes + screen->failures + 1);
    EXPECT_EQ(lastForm(kLaunched), (Form{{"userID", "12"}, {"pn", "1"}, {"ps", "20"}}));
  }
  // An explicit userID of "77" is sent as given, and the next page asks for pn 2.
  screen->params = {{"userID", "77"}};
  launched->loadNextPage();
  // Three answers in all: two refreshes and one next page.
  waitForAnswers(3);
  EXPECT_EQ(lastForm(kLaunched), (Form{{"userID", "77"}, {"pn", "2"}, {"ps", "20"}}));
  // The list holds 20 + 13 = 33 rows, and after the 13-row second page it is marked as ended.
  EXPECT_EQ(launched->invitationsList().size(), 33u);
  EXPECT_TRUE(launched->noMoreData());
  // Its rows are the raw entries; the reformer makes records of the answer.
  TVLInvitationListReformer reformer;
  Value records = launched->fetchDataWithReformer(&reformer);
  // The reformer reads only the last answer, hence 13 records rather than 33.
  EXPECT_EQ(records.size(), 13u);
  EXPECT_TRUE(records[0].contains(TVLInvitationListReformerPosterImg));

  // Nothing more is asked once the list has ended.
  launched->loadNextPage();
  EXPECT_FALSE(launched->isLoading());
  // The request count stays at 3, because the last loadNextPage sent nothing.
  EXPECT_EQ(server->requestCount(kLaunched), 3u);
}

TEST_F(LaunchEndpointsTest, TheLaunchedListEndsOnAnEmptyAnswerAndShowsNoFailure) {
  auto launched = attach(TVLSendInvitationsAPIManager::create());
  // An answer with null data ends the list.
  answer(kLaunched, {{"code", 200}, {"data", nullptr}});
  launched->refreshData();
  waitForAnswers(1);
  EXPECT_TRUE(launched->noMoreData());
  // A refusal on this list shows neither a toast nor an alert.
  answer(kLaunched, refusal("服务器繁忙"));
  launched->refreshData();
  waitForAnswers(2);
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_EQ(alertText(), "(no alert)");
  // A failed refresh leaves the paging as it was before it.
  EXPECT_TRUE(launched->noMoreData());
}

TEST_F(LaunchEndpointsTest, TheSignedUpListSendsOnlyTheUserAndKeepsNoRows) {
  auto signedUp = attach(TVLSignUpInvitationsAPIManager::create());
  signedUp->setCache(std::make_shared<reqtest::MemoryResponseCache>());
  // A pn from the params is sent along, and the userID is added to it.
  screen->params = {{"pn", 1}};
  signedUp->loadData();
  waitForAnswers(1);
  EXPECT_EQ(lastForm(kSignedUp), (Form{{"pn", "1"}, {"userID", "12"}}));
  // With empty params only the userID is sent.
  screen->params = Value::object();
  signedUp->refreshData();
  waitForAnswers(2);
  EXPECT_EQ(lastForm(kSignedUp), (Form{{"userID", "12"}}));
  // The answer adds no rows and leaves the paging untouched.
  EXPECT_TRUE(signedUp->invitationsList().empty());
  EXPECT_EQ(signedUp->nextPageNumber(), 1);
  EXPECT_FALSE(signedUp->noMoreData());
  TVLInvitationListReformer reformer;
  // The reformer turns the fixture into a pair of lists, of 2 and 3 entries.
  Value pair = signedUp->fetchDataWithReformer(&reformer);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].size(), 2u);
  EXPECT_EQ(pair[1].size(), 3u);

  answer(kSignedUp, refusal("请先登录"));
  signedUp->refreshData();
  waitForAnswers(3);
  EXPECT_EQ(toastText(), "请先登录");
}

TEST_F(LaunchEndpointsTest, TheJoinedListSendsItsOwnPageAsTextAndKeepsNoMoreDataOnLoad) {
  auto joined = attach(TVLJoinInviteListAPIManager::create());
  // All four params are sent as text, so the numbers 1 and 20 go out as "1" and "20".
  screen->params = {{"userID", "20005"}, {"currentUserID", "12"}, {"pn", 1}, {"ps", 20}};
  joined->loadData();
  waitForAnswers(1);
  EXPECT_EQ(lastForm(kJoined),
            (Form{{"userID", "20005"}, {"currentUserID", "12"}, {"pn", "1"}, {"ps", "20"}}));
  joined->loadNextPage();
  waitForAnswers(2);
  EXPECT_EQ(lastForm(kJoined).at("pn"), "2");
  EXPECT_EQ(joined->dataSurce().size(), 33u);
  // Row 20 is the first row of page 2, whose inviteID is "7020".
  EXPECT_EQ(base::stringValue(joined->dataSurce().at(20), "inviteID"), "7020");
  EXPECT_TRUE(joined->noMoreData());

  // loadData() leaves the flag alone until its answer comes; refreshData() clears it at once.
  joined->loadData();
  EXPECT_TRUE(joined->noMoreData());
  waitForAnswers(3);
  // loadData replaces the list with page 1's 20 rows instead of appending them.
  EXPECT_EQ(joined->dataSurce().size(), 20u);
  joined->loadNextPage();
  waitForAnswers(4);
  joined->refreshData();
  EXPECT_FALSE(joined->noMoreData());
  waitForAnswers(5);

  // An answer without a list changes nothing.
  answer(kJoined, {{"code", 200}, {"data", {{"list", Value::array()}}}});
  joined->loadNextPage();
  waitForAnswers(6);
  EXPECT_EQ(joined->dataSurce().size(), 20u);
  // The empty answer also leaves the next page number at 2.
  EXPECT_EQ(joined->nextPageNumber(), 2);
}

TEST_F(LaunchEndpointsTest, TheJoinedListAlertsOnEveryFailure) {
  auto joined = attach(TVLJoinInviteListAPIManager::create());
  struct Case {
    Value msg;
    std::string alert;
  };
  // Only a text "msg" is shown; a number leaves the alert empty.
  const Case cases[] = {{"用户不存在", "用户不存在"}, {nullptr, ""}, {"", ""}, {5, ""}};
  int answers = 0;
  for (const Case& c : cases) {
    // Each failed refresh raises one alert, which is dismissed with "OK" before the next case.
    answer(kJoined, refusal(c.msg));
    joined->refreshData();
    waitForAnswers(++answers);
    EXPECT_EQ(alertText(), c.alert) << c.msg;
    ui::driving::tapAlertButton("OK");
  }
  // With the network gone, a refresh shows an alert with empty text, checked without waiting for
  // any answer.
  takeNetworkAway();
  joined->refreshData();
  EXPECT_EQ(alertText(), "");
}

TEST_F(LaunchEndpointsTest, DeletesAndHidingAlertANonEmptyMessageOnly) {
  struct Case {
    std::shared_ptr<RTAPIBaseManager> manager;
    std::string method;
  };
  const Case cases[] = {
      {TVLDelSendInvitationAPIManager::create(), kDelete},
      {TVLDelSignUpInvitationManager::create(), kDelete},
      {TVLHideOrShowInviteAPIManager::create(), "interface=Invite&api=HideOrShowInvite"},
  };
  screen->params = {{"userID", "12"}, {"inviteID", "1001"}};
  int answers = 0;
  for (const Case& c : cases) {
    attach(c.manager);
    // Clearing the answers lets each manager's first load get the fixture's success.
    server->clearAnswers();
    c.manager->loadData();
    waitForAnswers(++answers);
    // Each request sends exactly userID and inviteID.
    EXPECT_EQ(lastForm(c.method), (Form{{"userID", "12"}, {"inviteID", "1001"}}));
    EXPECT_EQ(c.manager->errorType(), RTAPIErrorKindSuccess);

    // A refusal with an empty message shows no alert.
    answer(c.method, refusal(""));
    c.manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(alertText(), "(no alert)");
    answer(c.method, refusal("邀约进行中，不能删除"));
    c.manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(alertText(), "邀约进行中，不能删除") << c.method;
    ui::driving::tapAlertButton("OK");
  }
  // Two delete managers times three loads each gives 6 delete requests.
  EXPECT_EQ(server->requestCount(kDelete), 6u);
}

TEST_F(LaunchEndpointsTest, TheApplicantAndEvaluationRequestsToastTheirMessages) {
  struct Case {
    std::shared_ptr<RTAPIBaseManager> manager;
    std::string method;
    Value params;
    Form sent;
  };
  const Case cases[] = {
      {TVLRegisManageListAPIManager::create(),
       "interface=Invite&api=RegisManageList",
       {{"userID", "12"}, {"inviteID", "1001"}, {"sort", 2}},
       {{"userID", "12"}, {"inviteID", "1001"}, {"sort", "2"}}},
      {TVLEvaluateAPIManager::create(),
       "interface=Comment&api=EvaluationInit",
       {{"userID", "12"}, {"inviteID", "1001"}},
       {{"userID", "12"}, {"inviteID", "1001"}}},
      {TVLSendInviteCommentAPIManager::create(),
       "interface=Comment&api=InviteComment",
       {{"userID", "12"}, {"inviteID", "1001"}, {"content", "聊得很开心"}, {"evaluation", 1}},
       {{"userID", "12"}, {"inviteID", "1001"}, {"content", "聊得很开心"}, {"evaluation", "1"}}},
  };
  int answers = 0;
  for (const Case& c : cases) {
    attach(c.manager);
    screen->params = c.params;
    c.manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(lastForm(c.method), c.sent);
    // After each first load, the answer count is 2k + 1 for case k, so the successes are k + 1.
    // For the third case, 5 / 2 + 1 = 3.
    EXPECT_EQ(screen->successes, answers / 2 + 1) << c.method;

    answer(c.method, refusal("邀约已过期"));
    c.manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(toastText(), "邀约已过期") << c.method;
  }
  // Without a network there is no answer and so no message.
  takeNetworkAway();
  // A fresh key window is made before the offline load, and no toast is expected on it.
  window = std::make_shared<ui::Window>();
  window->makeKeyAndVisible();
  cases[0].manager->loadData();
  EXPECT_EQ(toastText(), "(no toast)");
}

// Measures text at the screen width less 20, with font leading, in the 13-point system font.
double measured(const std::string& text) {
  return ui::boundingRectWithSize(
             text, {ui::Screen::mainScreen().bounds().size.width - 20, 0},
             ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
             {{ui::FontAttributeName, ui::Font::systemFontOfSize(13)}})
      .size.height;
}

TEST_F(LaunchEndpointsTest, JoinInviteInfoGivesEachEvaluationItsUnroundedHeight) {
  auto info = attach(TVLJoinInviteInfoAPIManager::create());
  std::string longText =
      "准时到场，聊得很开心，剧也很精彩，散场后一起去吃了宵夜，聊到很晚才回家，下次还约！";
  answer("interface=Invite&api=JoinInviteInfo",
         {{"code", 200},
          {"data",
           {{"type", "双人约会"},
            {"evalList", Value::array({{{"evalContent", longText}}, {{"evalContent", 5}}})}}}});
  info->loadData();
  waitForAnswers(1);
  const Value& list = info->data()["evalList"];
  ASSERT_EQ(list.size(), 2u);
  double first = list[0]["height"].get<double>();
  // Each height is the measured text plus 37, left unrounded.
  EXPECT_DOUBLE_EQ(first, measured(longText) + 37);
  EXPECT_NE(first, std::floor(first));  // not rounded
  EXPECT_GT(measured(longText), measured("一行"));
  // A content that is a number is measured as empty text.
  EXPECT_DOUBLE_EQ(list[1]["height"].get<double>(), measured("") + 37);
  EXPECT_EQ(info->data()["type"], "双人约会");

  // Without evaluations "data" is kept as it came.
  Value bare = {{"type", "多人"}, {"evalList", Value::array()}};
  answer("interface=Invite&api=JoinInviteInfo", {{"code", 200}, {"data", bare}});
  info->loadData();
  waitForAnswers(2);
  // A list with no evaluations leaves "data" equal to what was sent.
  EXPECT_EQ(info->data(), bare);
}

}  // namespace
