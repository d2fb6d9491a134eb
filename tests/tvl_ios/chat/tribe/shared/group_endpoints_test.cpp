// The Group endpoints: ids joined for the server, the parameters sent as given, what each keeps
// of an answer of the right and of the wrong kind, and failures that only reach the caller; the
// avatar fetcher with overlapping requests, and how the tribe list merges avatars into its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupInfoManager.h"
#include "tvl_ios/chat/tribe/shared/TVLSetGroupInfoManager.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLDeleteGroupManager.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

// Joined in the order given, with no trailing comma. No ids give "", and one id stands alone.
TEST(GroupIDsTest, IdsAreJoinedWithCommasInTheirOrder) {
  EXPECT_EQ(TVLJoinedGroupIDs({}), "");
  EXPECT_EQ(TVLJoinedGroupIDs({"20003"}), "20003");
  EXPECT_EQ(TVLJoinedGroupIDs({"20003", "12", "20000"}), "20003,12,20000");
}

// The shared `screen` is both delegate and parameter source of every manager, so its counters and
// journal see each call.
class GroupEndpointsTest : public reqtest::RequestLayerTest {
 protected:
  template <class Manager>
  std::shared_ptr<Manager> wire(const std::shared_ptr<Manager>& manager) {
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    return manager;
  }
  // Waits for the combined success and failure count to grow, so the callback of this call has
  // landed whichever way it went.
  void call(RTAPIBaseManager& manager) {
    const int before = screen->successes + screen->failures;
    manager.loadData();
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures > before; }));
  }
  // A one-time answer covers only the endpoint's next request; later ones get the server's usual
  // answer.
  void answerNext(const std::string& endpoint, const Value& answer) {
    server->addOneTimeAnswer(endpoint, devserver::Answer::json(answer));
  }
  std::shared_ptr<reqtest::Screen> screen = std::make_shared<reqtest::Screen>(journal);
};

// The list starts empty. It is filled from an array answer, left alone by a failure, and emptied
// by any success whose data is not an array.
TEST_F(GroupEndpointsTest, MemberDetailsAreKeptOnlyFromAnArrayAndOtherwiseEmptied) {
  const std::string endpoint = "interface=Group&api=getMembersInfo";
  auto manager = wire(TVLTribeMembersInfoManager::create());
  EXPECT_EQ(manager->membersInfoArr(), Value::array());

  // The server answers a row for each person asked that the messaging service knows.
  ASSERT_EQ(server->messagingRelay().addAccount("20000", "pw", "小林").code, 0);
  ASSERT_EQ(server->messagingRelay().addAccount("20003", "pw", "周舟").code, 0);
  screen->params = {{"userID", "12"}, {"membersID", TVLJoinedGroupIDs({"20000", "20003"})}};
  call(*manager);
  EXPECT_EQ(server->requests(endpoint).back().form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"membersID", "20000,20003"}}));
  // One row for each account the relay knows, in the order the ids were sent.
  ASSERT_EQ(manager->membersInfoArr().size(), 2u);
  EXPECT_EQ(manager->membersInfoArr()[0]["userName"], "小林");
  EXPECT_EQ(manager->membersInfoArr()[1]["userName"], "周舟");

  // A failure leaves the list and shows nothing.
  answerNext(endpoint, {{"code", 500}, {"msg", "群组不存在"}});
  call(*manager);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(manager->membersInfoArr().size(), 2u);
  // A failure reaches only the delegate; no toast is shown.
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);

  // Any other "data" of a success is an empty list, never the earlier tribe's members.
  for (const Value& data : {Value::object(), Value("无"), Value()}) {
    answerNext(endpoint, {{"code", 200}, {"msg", "成功"}, {"data", data}});
    const int successes = screen->successes;
    call(*manager);
    EXPECT_EQ(screen->successes, successes + 1) << data;
    EXPECT_EQ(manager->membersInfoArr(), Value::array()) << data;
    // Refilling with a one-row array before the next kind makes each kind of data clear a list
    // that is not empty.
    answerNext(endpoint, {{"code", 200}, {"data", {{{"userID", "20000"}}}}});
    call(*manager);
    EXPECT_EQ(manager->membersInfoArr().size(), 1u);
  }
}

// Both managers send the screen's parameters unchanged, an empty groupImg included. A 403 counts
// as a failure and shows no toast.
TEST_F(GroupEndpointsTest, DeletingAndRecordingATribeSendTheParametersAsGiven) {
  auto remove = wire(TVLDeleteGroupManager::create());
  auto record = wire(TVLSetGroupInfoManager::create());
  screen->params = {{"userID", "12"}, {"groupID", "900002"}};
  call(*remove);
  screen->params = {{"userID", "12"}, {"groupID", "900002"}, {"groupImg", ""}};
  call(*record);
  EXPECT_EQ(screen->successes, 2);
  EXPECT_EQ(server->requests("interface=Group&api=deleteGroup").back().form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"groupID", "900002"}}));
  EXPECT_EQ(server->requests("interface=Group&api=setGroupInfo").back().form,
            (std::map<std::string, std::string>{
                {"userID", "12"}, {"groupID", "900002"}, {"groupImg", ""}}));
  answerNext("interface=Group&api=deleteGroup", {{"code", 403}, {"msg", "无权操作"}});
  call(*remove);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(kits::driving::lastShownToast(), nullptr);
}

// A Group endpoint's failure runs the base hook after its line, so an interceptor hears of it.
TEST_F(GroupEndpointsTest, EveryFailureReachesTheInterceptor) {
  std::shared_ptr<RTAPIBaseManager> managers[] = {
      TVLTribeMembersInfoManager::create(), TVLDeleteGroupManager::create(),
      TVLGetGroupInfoManager::create(), TVLSetGroupInfoManager::create()};
  // The journal is cleared before each call, so the search below sees only this manager's failure.
  for (const auto& manager : managers) {
    wire(manager)->setInterceptor(screen);
    answerNext(manager->methodName(), {{"code", 500}, {"msg", "稍后再试"}});
    journal->clear();
    call(*manager);
    EXPECT_NE(std::find(journal->begin(), journal->end(), "screen.beforeFail"), journal->end())
        << manager->methodName();
  }
  // One failure for each of the four managers.
  EXPECT_EQ(screen->failures, 4);
}

class GroupAvatarTest : public GroupEndpointsTest {
 protected:
  // Keeps the call count and the last result. The callback owns it through a shared_ptr, so it
  // outlives the call that made it.
  struct Heard {
    int calls = 0;
    bool success = false;
    Value groups;
  };
  // Asks for `ids`; the answer lands in the returned record.
  std::shared_ptr<Heard> ask(const std::string& ids) {
    auto heard = std::make_shared<Heard>();
    fetcher->getTribeAvatars(ids, [heard](bool success, const Value& groups) {
      ++heard->calls;
      heard->success = success;
      heard->groups = groups;
    });
    return heard;
  }
  // The stored user makes every avatar request carry userID "12", which is checked in the
  // overlapping test.
  void SetUp() override {
    GroupEndpointsTest::SetUp();
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小明"}});
  }
  // Held by shared_ptr so a test can release the fetcher while a request is in flight.
  std::shared_ptr<TVLGetGroupAvatar> fetcher = std::make_shared<TVLGetGroupAvatar>();
};

// Two requests in flight at once: the pending count is 2, then 0. Each callback gets only its own
// ids' records, in the order asked, and an unset picture comes back as "".
TEST_F(GroupAvatarTest, OverlappingRequestsEachHearTheirOwnRecords) {
  auto first = ask("900001");
  auto second = ask("900002,900003");
  EXPECT_EQ(fetcher->pendingCount(), 2u);
  ASSERT_TRUE(pumpUntil([&] { return first->calls && second->calls; }));
  EXPECT_TRUE(first->success);
  ASSERT_EQ(first->groups.size(), 1u);
  EXPECT_EQ(first->groups[0]["groupID"], "900001");
  EXPECT_EQ(first->groups[0]["groupImg"], server->baseURL() + "/web/tribe/tribe_cycling.png");
  ASSERT_EQ(second->groups.size(), 2u);
  EXPECT_EQ(second->groups[0]["groupID"], "900002");
  EXPECT_EQ(second->groups[1]["groupImg"], "");
  EXPECT_EQ(fetcher->pendingCount(), 0u);
  for (const auto& request : server->requests("interface=Group&api=getGroupInfo")) {
    EXPECT_EQ(request.form.at("userID"), "12");
  }
}

// An unknown id and a data object instead of an array both succeed with an empty array; a failure
// gives false and null groups.
TEST_F(GroupAvatarTest, AnswersOfEveryKind) {
  const std::string endpoint = "interface=Group&api=getGroupInfo";
  // The server knows none of them.
  auto unknown = ask("777777");
  ASSERT_TRUE(pumpUntil([&] { return unknown->calls == 1; }));
  EXPECT_TRUE(unknown->success);
  EXPECT_EQ(unknown->groups, Value::array());

  answerNext(endpoint, {{"code", 200}, {"msg", "成功"}, {"data", {{"groupID", "900001"}}}});
  auto object = ask("900001");
  ASSERT_TRUE(pumpUntil([&] { return object->calls == 1; }));
  EXPECT_TRUE(object->success);
  EXPECT_EQ(object->groups, Value::array());

  answerNext(endpoint, {{"code", 500}, {"msg", "服务器繁忙"}});
  auto failed = ask("900001");
  ASSERT_TRUE(pumpUntil([&] { return failed->calls == 1; }));
  EXPECT_FALSE(failed->success);
  EXPECT_TRUE(failed->groups.is_null());

  // A fetcher released before its answer calls nobody.
  auto dropped = ask("900001");
  fetcher.reset();
  // Waiting until no request is active shows the answer came and was dropped, rather than still
  // being on its way.
  EXPECT_TRUE(pumpUntil([] { return net::HttpClient::shared().activeCount() == 0; }));
  EXPECT_EQ(dropped->calls, 0);
}

// Rows keep their order and other fields. For each row the first record with its id sets the
// picture: "3" takes "3a" over "3b", and a numeric id 2 matches "2". A null picture becomes "",
// and ids absent from the rows, like "9", are ignored.
TEST(TribeAvatarMergeTest, EveryRowStaysOnceInItsOrderWithTheFirstRecordsPicture) {
  auto row = [](const char* id, const char* name) {
    return Value{{"groupID", id}, {"groupName", name}, {"groupImg", "old"}};
  };
  Value rows = {row("1", "骑行"), row("2", "徒步"), row("3", "话剧")};
  Value groups = {{{"groupID", "3"}, {"groupImg", "http://x/3a.png"}},
                  {{"groupID", "1"}, {"groupImg", nullptr}},
                  {{"groupID", "3"}, {"groupImg", "http://x/3b.png"}},
                  {{"groupID", 2}, {"groupImg", "http://x/2.png"}},
                  {{"groupID", "9"}, {"groupImg", "http://x/9.png"}}};
  Value merged = TVLMergeTribeAvatars(rows, groups);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0], (Value{{"groupID", "1"}, {"groupName", "骑行"}, {"groupImg", ""}}));
  EXPECT_EQ(merged[1]["groupImg"], "http://x/2.png");
  EXPECT_EQ(merged[2]["groupImg"], "http://x/3a.png");
  // A tribe the server does not name keeps the default icon.
  EXPECT_EQ(TVLMergeTribeAvatars(rows, Value::array())[1]["groupImg"], "");
}

}  // namespace
