// The liked activities: what is kept of an answer (the total, the open-invitation state as text,
// the invitation id as text, "" when there is none), paging by 100 on the accumulated count,
// answers without a list, refused calls, and a failure that shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/activity/shared/TVLActivityCollectListAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;

// The form fields that identify the liked-list call to the test server; answers, counts and
// lastForm are keyed on it.
constexpr const char* kLikedActivitiesList = "interface=Event&api=ActivityCollectList";

// Builds a success answer whose data is `data` plus an "activity" array of `count` rows. Ids run
// as text from first to first+count-1; for example likedPage(2, 2001, …) gives "2001" and "2002".
Value likedPage(int count, int first, const Value& data) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"activityID", std::to_string(first + i)}});
  Value answer = {{"code", 200}, {"msg", "成功"}, {"data", data}};
  answer["data"]["activity"] = list;
  return answer;
}

class LikedActivitiesTest : public invtest::InvitationTest {
 protected:
  // Each test gets a fresh list manager with an in-memory response cache. The screen supplies
  // userID 12, page 1 and page size 100 as its request parameters.
  void SetUp() override {
    InvitationTest::SetUp();
    list = attach(TVLActivityCollectListAPIManager::create());
    list->setCache(std::make_shared<reqtest::MemoryResponseCache>());
    // ps 100 is the page size: a page of exactly 100 rows means more may follow.
    screen->params = {{"userID", "12"}, {"pn", 1}, {"ps", 100}};
  }
  std::shared_ptr<TVLActivityCollectListAPIManager> list;
};

TEST_F(LikedActivitiesTest, KeepsTheTotalTheStateAndTheInvitationAsText) {
  struct Case {
    Value data;
    long collectNum;
    std::string isOnInvite, inviteID;
  };
  // collectNum is read from a number or from numeric text. isOnInvite is kept only when it is
  // text, so the number 1 gives "". inviteID 5012 as a number becomes "5012". Empty data or a null
  // inviteID give 0, "" and "".
  const Case cases[] = {
      {{{"collectNum", 37}, {"isOnInvite", "3"}, {"inviteID", 5012}}, 37, "3", "5012"},
      {{{"collectNum", "12"}, {"isOnInvite", 1}, {"inviteID", "5013"}}, 12, "", "5013"},
      {Value::object(), 0, "", ""},
      {{{"inviteID", nullptr}}, 0, "", ""},
  };
  int answers = 0;
  for (const Case& c : cases) {
    // Each answer replaces the standing one. waitForAnswers takes the running total, hence
    // ++answers.
    answer(kLikedActivitiesList, likedPage(2, 2001, c.data));
    list->refreshData();
    waitForAnswers(++answers);
    EXPECT_EQ(list->collectNum(), c.collectNum);
    EXPECT_EQ(list->isOnInvite(), c.isOnInvite);
    EXPECT_EQ(list->inviteID(), c.inviteID);
    // Each refresh replaces the rows instead of adding to them, so the count stays at 2.
    EXPECT_EQ(list->playListArray().size(), 2u);
  }
  // Form values are sent as text, so pn 1 goes out as "1".
  EXPECT_EQ(lastForm(kLikedActivitiesList).at("userID"), "12");
  EXPECT_EQ(lastForm(kLikedActivitiesList).at("pn"), "1");
  EXPECT_EQ(lastForm(kLikedActivitiesList).at("ps"), "100");
}

TEST_F(LikedActivitiesTest, PagesByAHundredAndAFailureShowsNothing) {
  answer(kLikedActivitiesList, likedPage(100, 0, Value::object()));
  list->refreshData();
  waitForAnswers(1);
  // A full page of 100 leaves the list open and moves the next page to 2.
  EXPECT_FALSE(list->noMoreData());
  EXPECT_EQ(list->nextPageNumber(), 2);
  answer(kLikedActivitiesList, likedPage(99, 0, Value::object()));
  list->refreshData();
  waitForAnswers(2);
  // A refresh that answers 99 rows, short of 100, ends the list.
  EXPECT_TRUE(list->noMoreData());

  answer(kLikedActivitiesList, refusal("服务器开小差了"));
  list->refreshData();
  waitForAnswers(3);
  // The refusal counts one failure and keeps the 99 rows. It shows no toast and no alert, and
  // leaves nothing in flight.
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(list->playListArray().size(), 99u);
  expectNothingInFlight();
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_FALSE(ui::driving::visibleAlert());
}

TEST_F(LikedActivitiesTest, PagesOnTheAccumulatedCountUntilAnEmptyPage) {
  struct Case {
    std::vector<int> pages;  // the size of each page the server has
    size_t rows;
    int requests;
  };
  // 100 asks once more and ends on the empty page; 150 ends on the short second page.
  const Case cases[] = {{{0}, 0, 1}, {{100, 0}, 100, 2}, {{100, 50}, 150, 2}};
  int answers = 0;
  for (const Case& c : cases) {
    // Clears standing answers and queues one answer per page, in order. Ids are offset by 100 per
    // page so that no two pages share ids.
    server->clearAnswers();
    for (size_t n = 0; n < c.pages.size(); ++n) {
      server->addOneTimeAnswer(kLikedActivitiesList,
                               devserver::Answer::json(likedPage(
                                   c.pages[n], 3000 + 100 * static_cast<int>(n), Value::object())));
    }
    // requestCount keeps growing across cases, so each case counts from its own starting point.
    size_t before = server->requestCount(kLikedActivitiesList);
    list->refreshData();
    waitForAnswers(++answers);
    while (!list->noMoreData()) {
      list->loadNextPage();
      waitForAnswers(++answers);
    }
    EXPECT_EQ(list->playListArray().size(), c.rows);
    EXPECT_EQ(static_cast<int>(server->requestCount(kLikedActivitiesList) - before), c.requests);
    // pn rises by one per request. For example, {100, 50} sends pn 1 (full) and then pn 2 (short,
    // so the list ends), which is 2 requests.
    EXPECT_EQ(lastForm(kLikedActivitiesList).at("pn"), std::to_string(c.requests));
  }
}

TEST_F(LikedActivitiesTest, PullDownStartsAgainAndAFailedOneKeepsTheRows) {
  answer(kLikedActivitiesList, likedPage(100, 0, Value::object()));
  list->refreshData();
  waitForAnswers(1);
  server->addOneTimeAnswer(kLikedActivitiesList,
                           devserver::Answer::json(likedPage(100, 100, Value::object())));
  list->loadNextPage();
  waitForAnswers(2);
  // Two full pages make 200 rows, so the next page is 200 / 100 + 1 = 3.
  ASSERT_EQ(list->playListArray().size(), 200u);
  EXPECT_EQ(list->nextPageNumber(), 3);

  answer(kLikedActivitiesList, refusal("服务器开小差了"));
  list->refreshData();
  waitForAnswers(3);
  // A failed pull-down keeps both the rows and the next page number.
  EXPECT_EQ(list->playListArray().size(), 200u);
  EXPECT_EQ(list->nextPageNumber(), 3);

  answer(kLikedActivitiesList, likedPage(3, 0, Value::object()));
  list->refreshData();
  waitForAnswers(4);
  // A successful pull-down asks for page 1 again and replaces the 200 rows with 3. A short page
  // ends the list.
  EXPECT_EQ(lastForm(kLikedActivitiesList).at("pn"), "1");
  EXPECT_EQ(list->playListArray().size(), 3u);
  EXPECT_TRUE(list->noMoreData());
}

TEST_F(LikedActivitiesTest, DataThatIsNoDictionaryKeepsTheListAndAMissingListIsEmpty) {
  answer(kLikedActivitiesList, likedPage(100, 0, {{"collectNum", 100}, {"isOnInvite", "1"}}));
  list->refreshData();
  waitForAnswers(1);
  // Data that is text, not a dictionary, leaves the rows, the end flag and the page number alone.
  // It resets collectNum to 0 and isOnInvite to "".
  answer(kLikedActivitiesList, {{"code", 200}, {"data", "忙"}});
  list->loadNextPage();
  waitForAnswers(2);
  EXPECT_EQ(list->playListArray().size(), 100u);
  EXPECT_FALSE(list->noMoreData());
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_EQ(list->collectNum(), 0);
  EXPECT_EQ(list->isOnInvite(), "");

  // Data with no "activity" array empties the list and ends it.
  answer(kLikedActivitiesList, {{"code", 200}, {"data", {{"collectNum", 0}}}});
  list->refreshData();
  waitForAnswers(3);
  EXPECT_TRUE(list->playListArray().empty());
  EXPECT_TRUE(list->noMoreData());
}

TEST_F(LikedActivitiesTest, LoadDataKeepsTheEndAndCallsWhileLoadingAreRefused) {
  answer(kLikedActivitiesList, likedPage(2, 0, Value::object()));
  list->loadData();
  waitForAnswers(1);
  ASSERT_TRUE(list->noMoreData());
  // Asking for the first page again leaves the end of the list as it was until the answer.
  list->loadData();
  EXPECT_TRUE(list->noMoreData());
  waitForAnswers(2);

  list->refreshData();
  // refreshData reopens the list at once.
  EXPECT_FALSE(list->noMoreData());
  // While a request is in flight, both calls return 0 and send nothing. That is why exactly three
  // answers arrive, counted as successes plus failures.
  EXPECT_EQ(list->refreshData(), 0);
  EXPECT_EQ(list->loadData(), 0);
  waitForAnswers(3);
  expectNothingInFlight();
  EXPECT_EQ(screen->successes + screen->failures, 3);
}

}  // namespace
