// The invitations tab's list endpoint (paging, cache, check-in figures, failure toast), the
// detail endpoint and the sign-up, quit and close requests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tests/tvl_ios/invitation/paged_list_fixture.h"
#include "tvl_ios/invitation/detail/TVLInviteSignUpAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;

constexpr const char* kList = "interface=Invite&api=InvitationList";

// A page of `count` invitations with ids from `first`.
Value invitationPage(int count, int first = 0, const Value& idleNum = "36") {
  // Ids run from first to first+count-1 as text, so invitationPage(20, 20) gives "20" to "39" and
  // follows a first page of invitationPage(20) without repeating an id.
  Value invite = Value::array();
  for (int i = 0; i < count; ++i) {
    invite.push_back({{"inviteID", std::to_string(first + i)}, {"userName", "苏晴"}});
  }
  // idleNum may be any value: the refresh test passes the number 128 and expects list->idleNum()
  // to read "128", and playState is the number 2 but is read back as "2".
  return {{"code", 200},
          {"msg", "成功"},
          {"data", {{"invite", invite}, {"idleNum", idleNum}, {"playState", 2}}}};
}

// Tells the paged-list base which method, params, page builder and id key belong to
// TVLInvitationAPIManager.
class InvitationListTest : public invtest::PagedListTest<TVLInvitationAPIManager> {
 protected:
  std::string listMethod() const override { return kList; }
  Value listParams() const override {
    // cityID is text with leading zeros and sort is the number 1; the counter test expects sort to
    // reach the server as the text "1".
    return {{"userID", "12"}, {"cityID", "0000000"}, {"sort", 1}};
  }
  Value page(int count, int first) const override { return invitationPage(count, first); }
  // Rows are matched by the reformer's invite id key.
  std::string idKey() const override { return TVLInvitationListReformerInviteID; }
};

TEST_F(InvitationListTest, ThePagingRuleOnTheAccumulatedCount) {
  // The callback adds this list's own figures to the shared paging check; both come from
  // invitationPage's defaults.
  expectThePagingRule([this] {
    EXPECT_EQ(list->idleNum(), "36");
    EXPECT_EQ(list->playState(), "2");
  });
}

TEST_F(InvitationListTest, TheCounterAndPageSizeAreSentAsTextAndARefreshStartsOver) {
  // Numbers on the screen's params reach the server as text: after two pages of 20, the second
  // request carries pn "2" and ps "20".
  screen->params["pn"] = 1;
  screen->params["ps"] = 20;
  loadPages({20, 20});
  auto sent = server->requests(kList);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].form.at("pn"), "2");
  EXPECT_EQ(sent[1].form.at("ps"), "20");
  EXPECT_EQ(sent[1].form.at("sort"), "1");

  // The refresh sends pn "1". Its five rows replace the forty, isLoadNextPage turns false, and the
  // numeric idleNum 128 replaces "36".
  answer(kList, invitationPage(5, 100, 128));
  list->refreshData();
  waitForAnswers(3);
  EXPECT_EQ(lastForm(kList).at("pn"), "1");
  EXPECT_EQ(list->invitationsList().size(), 5u);
  EXPECT_FALSE(list->isLoadNextPage());
  EXPECT_EQ(list->idleNum(), "128");
}

TEST_F(InvitationListTest, AFirstPageComesFromTheCacheThenTheNetworkAFurtherPageNever) {
  // One network page fills the cache once. A later loadData is answered from it, returns 0 and
  // sends no second request.
  loadPages({20});
  EXPECT_EQ(cache->saves, 1);
  EXPECT_EQ(list->loadData(), 0);  // the cache answers
  waitForAnswers(2);
  ASSERT_TRUE(screen->lastResponse);
  EXPECT_TRUE(screen->lastResponse->isCache());
  EXPECT_EQ(server->requestCount(kList), 1u);
  EXPECT_EQ(list->invitationsList().size(), 20u);

  // A next page goes to the network even though the first page is cached.
  answer(kList, invitationPage(20, 20));
  list->loadNextPage();
  waitForAnswers(3);
  EXPECT_EQ(server->requestCount(kList), 2u);
  EXPECT_FALSE(screen->lastResponse->isCache());
  // The same first page again from the network.
  EXPECT_GT(list->refreshData(), 0);
  // refreshData returns a positive value and sends a third request, so a refresh of the first page
  // skips the cache.
  waitForAnswers(4);
  EXPECT_EQ(server->requestCount(kList), 3u);
}

TEST_F(InvitationListTest, AFailureToastsOnlyANonEmptyMessageAndKeepsTheList) {
  loadPages({20});
  struct Case {
    Value msg;
    std::string toast;
  };
  // An empty text and a null message toast nothing. A non-empty message is toasted as sent.
  const Case cases[] = {
      {"", "(no toast)"}, {nullptr, "(no toast)"}, {"城市暂未开通", "城市暂未开通"}};
  // Starts at 1 because loadPages already used one answer.
  int answers = 1;
  for (const Case& c : cases) {
    answer(kList, refusal(c.msg));
    list->loadNextPage();
    waitForAnswers(++answers);
    EXPECT_EQ(toastText(), c.toast) << c.msg;
    EXPECT_EQ(list->invitationsList().size(), 20u);
    // A failed next page leaves the 20 rows and next page number 2 as they were, so a retry asks
    // for the same page.
    EXPECT_EQ(list->nextPageNumber(), 2);
  }
  EXPECT_EQ(screen->failures, 3);
}

TEST_F(InvitationListTest, AnAnswerThatIsNotADictionaryFails) {
  // A JSON array in place of an object is a failure of kind RTAPIErrorKindInvalidResponse.
  server->setAnswer(kList, devserver::Answer::json(Value::array({1, 2})));
  list->refreshData();
  waitForAnswers(1);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(list->errorType(), RTAPIErrorKindInvalidResponse);
}

class InviteRequestsTest : public invtest::InvitationTest {};

TEST_F(InviteRequestsTest, SignUpQuitAndCloseSendWhatTheScreenGives) {
  struct Case {
    std::shared_ptr<RTAPIBaseManager> manager;
    std::string method;
    Value params;
  };
  // The two join cases differ only in setCredit. It is sent only when the screen's params carry
  // it.
  const Case cases[] = {
      {TVLJoinInviteAPIManager::create(),
       "interface=Invite&api=JoinInvite",
       {{"userID", "12"}, {"inviteID", "1001"}}},
      {TVLJoinInviteAPIManager::create(),
       "interface=Invite&api=JoinInvite",
       {{"userID", "12"}, {"inviteID", "1001"}, {"setCredit", "15"}}},
      {TVLCancelInviteAPIManager::create(),
       "interface=Invite&api=CancelInvite",
       {{"userID", "12"}, {"applyID", "9101"}}},
      {TVLCloseInviteAPIManager::create(),
       "interface=Invite&api=CloseInvite",
       {{"userID", "12"}, {"inviteID", "1001"}}},
  };
  int answers = 0;
  for (const Case& c : cases) {
    attach(c.manager);
    screen->params = c.params;
    c.manager->loadData();
    waitForAnswers(++answers);
    std::map<std::string, std::string> expected;
    // The expected form is the params as a text map, so an added, dropped or renamed field fails
    // the comparison.
    for (const auto& [key, value] : c.params.items()) expected[key] = value.get<std::string>();
    EXPECT_EQ(lastForm(c.method), expected) << c.method;
  }
  // All four requests succeed and none toasts.
  EXPECT_EQ(screen->successes, 4);
  EXPECT_EQ(toastText(), "(no toast)");
}

TEST_F(InviteRequestsTest, ARefusalToastsTheMessageBeforeTheScreenHears) {
  auto join = attach(TVLJoinInviteAPIManager::create());
  answer("interface=Invite&api=JoinInvite", refusal("您已报名该邀约"));
  std::string toastWhenCalledBack;
  // The failure callback reads the toast while it runs, so the toast must already be up when the
  // screen is told.
  screen->onFail = [&](RTAPIBaseManager&) { toastWhenCalledBack = toastText(); };
  join->loadData();
  waitForAnswers(1);
  EXPECT_EQ(toastWhenCalledBack, "您已报名该邀约");
  // The toast is placed on the test's window.
  EXPECT_EQ(kits::driving::lastShownToast()->superview(), window);
}

TEST_F(InviteRequestsTest, TheDetailIsNeverCachedAndEveryFailureToasts) {
  auto detail = attach(TVLInvitationDetailAPIManager::create());
  // The memory cache records no save after two successful loads, and both loads reach the server.
  auto cache = std::make_shared<reqtest::MemoryResponseCache>();
  detail->setCache(cache);
  screen->params = {{"userID", "12"}, {"inviteID", "1001"}};
  detail->loadData();
  waitForAnswers(1);
  detail->loadData();
  waitForAnswers(2);
  EXPECT_EQ(server->requestCount("interface=Invite&api=InviteDetails"), 2u);
  EXPECT_EQ(cache->saves, 0);

  // A refused detail request toasts the server's message.
  answer("interface=Invite&api=InviteDetails", refusal("邀约不存在"));
  detail->loadData();
  waitForAnswers(3);
  EXPECT_EQ(toastText(), "邀约不存在");
}

}  // namespace
