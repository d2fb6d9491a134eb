// The liked invitations' manager: the total, paging by 100 with loadData keeping the end of the
// list, an answer without a list, a failure that shows nothing, and the records it gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tests/tvl_ios/invitation/mine/my_lists_fixture.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLInviteCollectListAPIManager.h"

namespace {

using base::Value;

// Tests the liked-invitations manager on its own, with the fixture's screen as interceptor
// recording its answers and failures. likedPage builds a success answer with a total and a number
// of liked entries starting at invite id 3000. Calls run in order against queued answers and
// waitForAnswers(n) waits for the n-th answer of the test, so each step sees the state left by the
// one before.
constexpr const char* kLikedInvitationsManagerList = "interface=Invite&api=InviteCollectList";

Value likedPage(int count, const Value& total = 0) {
  return mylists::ok(
      {{"collectNum", total}, {"invite", mylists::invitationEntries(count, 3000, true)}});
}

class LikedInvitationsManagerTest : public invtest::InvitationTest {
 protected:
  void SetUp() override {
    InvitationTest::SetUp();
    // The manager shares the memory cache, so a later loadData can be answered from the page saved
    // there.
    list = attach(TVLInviteCollectListAPIManager::create());
    list->setCache(cache);
    list->setInterceptor(screen);
    // The request's userID comes from the interceptor's params.
    screen->params = {{"userID", "12"}};
  }
  std::shared_ptr<reqtest::MemoryResponseCache> cache =
      std::make_shared<reqtest::MemoryResponseCache>();
  std::shared_ptr<TVLInviteCollectListAPIManager> list;
};

TEST_F(LikedInvitationsManagerTest, PagesByAHundredAndLoadDataKeepsTheEnd) {
  answer(kLikedInvitationsManagerList, likedPage(99, "99"));
  list->loadData();
  waitForAnswers(1);
  // The total may arrive as a string: "99" reads as 99, and 99 entries, below the page size of
  // 100, mean no more data.
  EXPECT_EQ(list->collecNum(), 99);
  EXPECT_TRUE(list->noMoreData());
  EXPECT_EQ(lastForm(kLikedInvitationsManagerList).at("ps"), "100");
  // Answered from the cache, still at the end.
  list->loadData();
  EXPECT_TRUE(list->noMoreData());
  waitForAnswers(2);
  EXPECT_TRUE(screen->lastResponse->isCache());

  answer(kLikedInvitationsManagerList, likedPage(100, 150));
  list->refreshData();
  // refreshData clears noMoreData before its answer; a full page of 100 keeps it cleared and sets
  // the next page number to 2.
  EXPECT_FALSE(list->noMoreData());
  waitForAnswers(3);
  EXPECT_FALSE(list->noMoreData());
  EXPECT_EQ(list->nextPageNumber(), 2);
  answer(kLikedInvitationsManagerList, likedPage(50, 150));
  list->loadNextPage();
  waitForAnswers(4);
  EXPECT_EQ(lastForm(kLikedInvitationsManagerList).at("pn"), "2");
  // Page two's 50 entries are appended, 100 + 50 = 150, and being fewer than 100 they end the
  // list.
  EXPECT_EQ(list->inviteListArray().size(), 150u);
  EXPECT_TRUE(list->noMoreData());

  // The records carry the like's id first.
  Value records = list->fetchDataWithReformer(std::make_unique<TVLInvitationListReformer>().get());
  // The reformer works on the last page's answer only: 50 records, not all 150.
  ASSERT_EQ(records.size(), 50u);
  EXPECT_EQ(records[1].at(TVLInvitationListReformerCollectID), "7001");
  EXPECT_EQ(records[1].at(TVLInvitationListReformerInviteID), "3001");
}

TEST_F(LikedInvitationsManagerTest, AnAnswerWithoutAListOrAFailureChangesNothingShown) {
  answer(kLikedInvitationsManagerList, likedPage(3, 3));
  list->refreshData();
  waitForAnswers(1);
  // An answer with a total but no invite list leaves the three entries and the count as they were.
  answer(kLikedInvitationsManagerList, mylists::ok({{"collectNum", 3}}));
  list->refreshData();
  waitForAnswers(2);
  EXPECT_EQ(list->inviteListArray().size(), 3u);
  EXPECT_EQ(list->collecNum(), 3);

  answer(kLikedInvitationsManagerList, invtest::refusal("服务器开小差了"));
  list->refreshData();
  waitForAnswers(3);
  // The failure reaches the interceptor once and leaves no request in flight, no toast and no
  // alert.
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(list->inviteListArray().size(), 3u);
  expectNothingInFlight();
  EXPECT_EQ(toastText(), "(no toast)");
  EXPECT_FALSE(ui::driving::visibleAlert());
}

}  // namespace
