// The activity list (paging on the accumulated count, the cache, the open-invitation state,
// refusal while loading), the filter options, the detail, and what the like, un-like and
// like-message requests show when they fail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tests/tvl_ios/invitation/paged_list_fixture.h"
#include "tvl_ios/activity/detail/TVLActivityDetailAPIManager.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLActivityListAPIManager.h"
#include "tvl_ios/activity/shared/TVLInviteTimeAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;

// Keys the devserver records requests under and answers by; each belongs to one manager tested
// below.
constexpr const char* kList = "interface=Event&api=ActivityList";
constexpr const char* kFilter = "interface=Base&api=InviteTime";
constexpr const char* kDetail = "interface=Event&api=ActivityDetail";
constexpr const char* kLike = "interface=Event&api=CollectActivity";
constexpr const char* kUnlike = "interface=Event&api=DelCollectActivity";
constexpr const char* kMessage = "interface=User&api=UpdateContent";

// A page of `count` activities with ids from `first`.
Value activityPage(int count, int first = 0, const Value& isOnInvite = "0") {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"activityID", std::to_string(first + i)}, {"activityName", "西湖夜游"}});
  }
  return {{"code", 200},
          {"msg", "成功"},
          {"data", {{"list", list}, {"isOnInvite", isOnInvite}, {"inviteID", "5012"}}}};
}

// Binds the shared paged-list checks to the activity list manager: listParams are what the screen
// passes, page() and idKey() let the generic checks build answers and read ids back.
class ActivityListTest : public invtest::PagedListTest<TVLActivityListAPIManager> {
 protected:
  std::string listMethod() const override { return kList; }
  Value listParams() const override {
    // The screen's pn 9 and ps 100 are replaced by the manager's own page counter and 20, as the
    // next test shows.
    return {{"userID", "12"},     {"cityID", "330100"}, {"activityTime", -1},
            {"activityType", -1}, {"kind", 2},          {"pn", 9},
            {"ps", 100},          {"lng", "120.15"},    {"lat", "30.25"}};
  }
  Value page(int count, int first) const override { return activityPage(count, first); }
  std::string idKey() const override { return "activityID"; }
};

TEST_F(ActivityListTest, ThePagingRuleOnTheAccumulatedCount) {
  expectThePagingRule();
}

TEST_F(ActivityListTest, PageCounterAndSizeReplaceTheScreensAndLoadDataStartsOver) {
  loadPages({20, 20});
  auto sent = server->requests(kList);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].form.at("pn"), "1");
  EXPECT_EQ(sent[1].form.at("pn"), "2");
  EXPECT_EQ(sent[1].form.at("ps"), "20");
  EXPECT_EQ(sent[1].form.at("kind"), "2");
  EXPECT_EQ(sent[1].form.at("lat"), "30.25");

  // Nothing cached for this set: loadData goes to the network with page 1 and replaces.
  list->setCache(std::make_shared<reqtest::MemoryResponseCache>());
  answer(kList, activityPage(7, 100));
  // loadData returns a positive value when it sends a request and 0 when it is refused or answered
  // from the cache.
  EXPECT_GT(list->loadData(), 0);
  waitForAnswers(3);
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(list->activityListArray().size(), 7u);
  EXPECT_EQ(base::stringValue(list->activityListArray().at(0), "activityID"), "100");
  // 7 rows are fewer than the page size of 20, so no next page is offered.
  EXPECT_FALSE(list->isLoadNextPage());
}

TEST_F(ActivityListTest, LoadDataMayAnswerFromTheCacheAndClearsTheEnd) {
  // Pages of 20, 20 and 5: the short third page ends the list.
  loadPages({20, 20, 5});
  ASSERT_TRUE(list->noMoreData());
  EXPECT_EQ(list->loadData(), 0);  // the cache holds page 1
  EXPECT_FALSE(list->noMoreData());
  waitForAnswers(4);
  // The cached answer is counted by waitForAnswers while the server still holds only 3 requests.
  EXPECT_TRUE(screen->lastResponse->isCache());
  EXPECT_EQ(server->requestCount(kList), 3u);
  EXPECT_EQ(list->activityListArray().size(), 20u);
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_FALSE(list->noMoreData());
}

// With a refresh in flight, loadData and refreshData return 0 and loadNextPage sends nothing.
TEST_F(ActivityListTest, EveryOperationIsRefusedWhileLoading) {
  answer(kList, activityPage(20));
  ASSERT_GT(list->refreshData(), 0);
  EXPECT_EQ(list->loadData(), 0);
  EXPECT_EQ(list->refreshData(), 0);
  list->loadNextPage();
  waitForAnswers(1);
  // Several turns of the run loop let any deferred request show up before counting.
  for (int i = 0; i < 5; ++i) base::RunLoop::main().runPending();
  EXPECT_EQ(server->requestCount(kList), 1u);
  EXPECT_EQ(screen->successes, 1);
  EXPECT_EQ(screen->failures, 0);
}

TEST_F(ActivityListTest, TheOpenInvitationStateIsKeptAsText) {
  struct Case {
    Value isOnInvite;
    std::string kept;
  };
  // A number 1 is kept as "1", text as is, and a missing field as empty text; inviteID is sent
  // below as the number 5012 and still kept as "5012".
  const Case cases[] = {{1, "1"}, {"3", "3"}, {nullptr, ""}};
  for (const Case& c : cases) {
    // Each case starts a fresh list so no state carries over.
    startList();
    Value page = activityPage(3);
    if (c.isOnInvite.is_null()) {
      page["data"].erase("isOnInvite");
    } else {
      page["data"]["isOnInvite"] = c.isOnInvite;
    }
    page["data"]["inviteID"] = 5012;
    answer(kList, page);
    list->refreshData();
    waitForAnswers(1);
    EXPECT_EQ(list->isOnInvite(), c.kept);
    EXPECT_EQ(list->inviteID(), "5012");
  }
}

// An answer without a list ends paging but keeps a further page's existing rows, while a first
// page is emptied; both still count as successes, giving 3.
TEST_F(ActivityListTest, AnAnswerWithoutAListEmptiesAFirstPageAndKeepsFurtherOnes) {
  Value noList = {{"code", 200}, {"msg", "成功"}, {"data", {{"isOnInvite", "0"}}}};
  loadPages({20});
  answer(kList, noList);
  list->loadNextPage();
  waitForAnswers(2);
  EXPECT_EQ(list->activityListArray().size(), 20u);
  EXPECT_TRUE(list->noMoreData());

  list->refreshData();
  waitForAnswers(3);
  EXPECT_TRUE(list->activityListArray().empty());
  EXPECT_TRUE(list->noMoreData());
  EXPECT_EQ(screen->successes, 3);
}

// With no overrides the devserver's own fixtures give pages of 20, 20 and 5, so 45 rows and the
// end.
TEST_F(ActivityListTest, TheFixturesPageThroughFortyFiveActivities) {
  server->clearAnswers();
  list->refreshData();
  waitForAnswers(1);
  list->loadNextPage();
  waitForAnswers(2);
  list->loadNextPage();
  waitForAnswers(3);
  EXPECT_EQ(list->activityListArray().size(), 45u);
  EXPECT_TRUE(list->noMoreData());
  EXPECT_EQ(base::stringValue(list->activityListArray().at(0), "activityName"), "西湖夜游");
}

// A failed further page is counted, shows no toast or alert, and keeps the 20 rows already loaded.
TEST_F(ActivityListTest, AFailureShowsNothing) {
  loadPages({20});
  answer(kList, refusal("城市暂未开通"));
  list->loadNextPage();
  waitForAnswers(2);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_EQ(alertText(), "(no alert)");
  EXPECT_EQ(list->activityListArray().size(), 20u);
}

class ActivityRequestsTest : public invtest::InvitationTest {};

// Only a dictionary replaces the filter options: an array answer is a success that changes
// nothing, and a refusal is a failure with no toast or alert.
TEST_F(ActivityRequestsTest, TheFilterKeepsOnlyADictionaryAndShowsNothing) {
  auto filter = attach(TVLInviteTimeAPIManager::create());
  screen->params = Value::object();
  filter->loadData();
  waitForAnswers(1);
  const Value& kinds = base::member(filter->filterDataSource(), "kind");
  ASSERT_TRUE(kinds.is_array());
  EXPECT_EQ(base::stringValue(kinds.at(1), "desc"), "附近");
  EXPECT_EQ(base::stringValue(kinds.at(1), "value"), "2");
  Value kept = filter->filterDataSource();

  answer(kFilter, {{"code", 200}, {"data", Value::array({1, 2})}});
  filter->refreshData();
  waitForAnswers(2);
  EXPECT_EQ(filter->filterDataSource(), kept);

  answer(kFilter, refusal("系统繁忙"));
  filter->refreshData();
  waitForAnswers(3);
  // The first load and the array answer count as successes; the refusal does not.
  EXPECT_EQ(screen->successes, 2);
  EXPECT_EQ(filter->filterDataSource(), kept);
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_EQ(alertText(), "(no alert)");
}

// The form carries the signed-in reader's userID, which becomes empty text after logout; a refusal
// keeps the previous detail and shows nothing.
TEST_F(ActivityRequestsTest, TheDetailIsAskedForTheReaderAndOutlivesAFailure) {
  auto detail = attach(TVLActivityDetailAPIManager::create());
  EXPECT_EQ(detail->dataSource(), Value::object());
  screen->params = TVLActivityDetailParams("2001");
  detail->loadData();
  waitForAnswers(1);
  EXPECT_EQ(lastForm(kDetail),
            (std::map<std::string, std::string>{{"userID", "12"}, {"activityID", "2001"}}));
  EXPECT_EQ(base::stringValue(detail->dataSource(), "activityName"), "西湖夜游");
  EXPECT_EQ(base::member(detail->dataSource(), "launchList").size(), 2u);
  Value kept = detail->dataSource();

  answer(kDetail, refusal("活动已下线"));
  detail->loadData();
  waitForAnswers(2);
  EXPECT_EQ(detail->dataSource(), kept);
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_EQ(alertText(), "(no alert)");

  TVLUserPassport::logout();
  screen->params = TVLActivityDetailParams("2001");
  detail->loadData();
  waitForAnswers(3);
  EXPECT_EQ(lastForm(kDetail).at("userID"), "");
}

TEST_F(ActivityRequestsTest, ALikeRefusalToastsUnlessItIsANote) {
  auto like = attach(TVLCollectActivityAPIManager::create());
  // The id is given as a number, and the form below shows activityID sent as empty text; the next
  // test sends the text "2001" and gets it through.
  screen->params = TVLActivityLikeParams(Value(2001));
  struct Case {
    Value msg;
    std::string toast;
  };
  // A note like the first message, empty text or no message raises no toast; any other text is
  // toasted as is.
  const Case cases[] = {{"信息：你已经喜欢过了", "(no toast)"},
                        {"", "(no toast)"},
                        {nullptr, "(no toast)"},
                        {"活动已下线", "活动已下线"}};
  int answers = 0;
  for (const Case& c : cases) {
    answer(kLike, refusal(c.msg));
    like->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(toastText(), c.toast) << c.msg;
    EXPECT_EQ(alertText(), "(no alert)");
  }
  EXPECT_EQ(lastForm(kLike),
            (std::map<std::string, std::string>{{"userID", "12"}, {"activityID", ""}}));
  EXPECT_EQ(screen->failures, 4);
}

// A top-level array is an invalid response: a silent failure; once the override is cleared, the
// default answer succeeds and the text id is sent.
TEST_F(ActivityRequestsTest, ALikeAnsweredWithoutAnObjectFailsSilently) {
  auto like = attach(TVLCollectActivityAPIManager::create());
  screen->params = TVLActivityLikeParams("2001");
  server->setAnswer(kLike, devserver::Answer::json(Value::array({200, "成功"})));
  like->loadData();
  waitForAnswers(1);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(like->errorType(), RTAPIErrorKindInvalidResponse);
  EXPECT_EQ(toastText(), "(no toast)");

  server->clearAnswers();
  like->loadData();
  waitForAnswers(2);
  EXPECT_EQ(screen->successes, 1);
  EXPECT_EQ(lastForm(kLike).at("activityID"), "2001");
}

// For both managers, empty, null and numeric messages raise no alert, while non-empty text is
// alerted; each then succeeds once, giving 2 successes and never a toast.
TEST_F(ActivityRequestsTest, UnlikeAndLikeMessageFailuresAlertANonEmptyMessage) {
  struct Case {
    std::shared_ptr<RTAPIBaseManager> manager;
    const char* method;
  };
  const Case managers[] = {{TVLDelCollectActivityAPIManager::create(), kUnlike},
                           {TVLUpdateContentManager::create(), kMessage}};
  int answers = 0;
  for (const Case& m : managers) {
    attach(m.manager);
    screen->params = {{"userID", "12"}, {"activityID", "2001"}};
    for (const Value& quiet : {Value(""), Value(nullptr), Value(5)}) {
      answer(m.method, refusal(quiet));
      m.manager->loadData();
      waitForAnswers(++answers);
      EXPECT_EQ(alertText(), "(no alert)") << m.method;
    }
    answer(m.method, refusal("操作太频繁"));
    m.manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(alertText(), "操作太频繁") << m.method;
    // Tapping OK dismisses the alert so the next manager starts with none showing.
    EXPECT_TRUE(ui::driving::tapAlertButton("OK"));
    EXPECT_EQ(alertText(), "(no alert)");
    server->clearAnswers();
    m.manager->loadData();
    waitForAnswers(++answers);
  }
  EXPECT_EQ(screen->successes, 2);
  EXPECT_EQ(toastText(), "(no toast)");
}

}  // namespace
