// The liked activities: what is kept of an answer (the total, the open-invitation state as text,
// the invitation id as "%@" prints it), paging by 100, and a failure that shows nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/activity/TVLActivityCollectListAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;

constexpr const char* kList = "interface=Event&api=ActivityCollectList";

// Builds a successful answer from data plus an activity array of count entries with ids first,
// first+1, and so on. For example, likedPage(2, 2001, data) gives "2001" and "2002". Any activity
// key already in data is overwritten.
Value likedPage(int count, int first, const Value& data) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"activityID", std::to_string(first + i)}});
  Value answer = {{"code", 200}, {"msg", "成功"}, {"data", data}};
  answer["data"]["activity"] = list;
  return answer;
}

class LikedActivitiesTest : public invtest::InvitationTest {
 protected:
  // The manager gets an in-memory cache. The screen's params fix userID 12, page 1 and size 100,
  // which the form checks at the end of the first test expect.
  void SetUp() override {
    InvitationTest::SetUp();
    list = attach(TVLActivityCollectListAPIManager::create());
    list->setCache(std::make_shared<reqtest::MemoryResponseCache>());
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
  // Each case holds the data, then the expected collectNum, isOnInvite and inviteID. collectNum is
  // read from a number or from text, and 0 when missing. isOnInvite is kept only as text, so the
  // number 1 gives "". inviteID becomes text either way, and "(null)" when missing.
  const Case cases[] = {
      {{{"collectNum", 37}, {"isOnInvite", "3"}, {"inviteID", 5012}}, 37, "3", "5012"},
      {{{"collectNum", "12"}, {"isOnInvite", 1}, {"inviteID", "5013"}}, 12, "", "5013"},
      {Value::object(), 0, "", "(null)"},
  };
  // A running total of answers delivered, since waitForAnswers waits for a cumulative count.
  int answers = 0;
  for (const Case& c : cases) {
    answer(kList, likedPage(2, 2001, c.data));
    list->refreshData();
    waitForAnswers(++answers);
    EXPECT_EQ(list->collectNum(), c.collectNum);
    EXPECT_EQ(list->isOnInvite(), c.isOnInvite);
    EXPECT_EQ(list->inviteID(), c.inviteID);
    EXPECT_EQ(list->playListArray().size(), 2u);
  }
  EXPECT_EQ(lastForm(kList).at("userID"), "12");
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(lastForm(kList).at("ps"), "100");
}

TEST_F(LikedActivitiesTest, PagesByAHundredAndAFailureShowsNothing) {
  // A full page of 100 leaves more to load and moves the next page to 2. The 99 that follow fall
  // short of 100 and end the list.
  answer(kList, likedPage(100, 0, Value::object()));
  list->refreshData();
  waitForAnswers(1);
  EXPECT_FALSE(list->noMoreData());
  EXPECT_EQ(list->nextPageNumber(), 2);
  answer(kList, likedPage(99, 0, Value::object()));
  list->refreshData();
  waitForAnswers(2);
  EXPECT_TRUE(list->noMoreData());

  // A refusal raises the screen's failure count by one and keeps the 99 stored entries. It leaves
  // no request pending and shows no toast or alert.
  answer(kList, refusal("服务器开小差了"));
  list->refreshData();
  waitForAnswers(3);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(list->playListArray().size(), 99u);
  expectNothingInFlight();
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_FALSE(ui::testing::visibleAlert());
}

}  // namespace
