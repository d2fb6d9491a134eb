// The Group endpoints: ids joined for the server, the parameters sent as given, what each keeps
// of an answer of the right and of the wrong kind, and failures that only reach the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/kits/hud_testing.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/chat/tribe/TVLTribeMembersInfoManager.h"

namespace {

using base::Value;

TEST(GroupIDsTest, IdsAreJoinedWithCommasInTheirOrder) {
  EXPECT_EQ(TVLJoinedGroupIDs({}), "");
  EXPECT_EQ(TVLJoinedGroupIDs({"20003"}), "20003");
  EXPECT_EQ(TVLJoinedGroupIDs({"20003", "12", "20000"}), "20003,12,20000");
}

class GroupEndpointsTest : public reqtest::RequestLayerTest {
 protected:
  template <class Manager>
  std::shared_ptr<Manager> wire(const std::shared_ptr<Manager>& manager) {
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    return manager;
  }
  void call(RTAPIBaseManager& manager) {
    const int before = screen->successes + screen->failures;
    manager.loadData();
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures > before; }));
  }
  void answerNext(const std::string& endpoint, const Value& answer) {
    server->addOneTimeAnswer(endpoint, devserver::Answer::json(answer));
  }
  std::shared_ptr<reqtest::Screen> screen = std::make_shared<reqtest::Screen>(journal);
};

TEST_F(GroupEndpointsTest, MemberDetailsAreKeptOnlyFromAnArrayAndOtherwiseEmptied) {
  const std::string endpoint = "interface=Group&api=getMembersInfo";
  auto manager = wire(TVLTribeMembersInfoManager::create());
  EXPECT_EQ(manager->membersInfoArr(), Value::array());

  screen->params = {{"userID", "12"}, {"membersID", TVLJoinedGroupIDs({"20000", "20003"})}};
  call(*manager);
  EXPECT_EQ(server->requests(endpoint).back().form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"membersID", "20000,20003"}}));
  ASSERT_EQ(manager->membersInfoArr().size(), 4u);
  EXPECT_EQ(manager->membersInfoArr()[1]["userName"], "小林");

  // A failure leaves the list and shows nothing.
  answerNext(endpoint, {{"code", 500}, {"msg", "群组不存在"}});
  call(*manager);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(manager->membersInfoArr().size(), 4u);
  EXPECT_EQ(kits::testing::lastShownToast(), nullptr);

  // Any other "data" of a success is an empty list, never the earlier tribe's members.
  for (const Value& data : {Value::object(), Value("无"), Value()}) {
    answerNext(endpoint, {{"code", 200}, {"msg", "成功"}, {"data", data}});
    const int successes = screen->successes;
    call(*manager);
    EXPECT_EQ(screen->successes, successes + 1) << data;
    EXPECT_EQ(manager->membersInfoArr(), Value::array()) << data;
    answerNext(endpoint, {{"code", 200}, {"data", {{{"userID", "20000"}}}}});
    call(*manager);
    EXPECT_EQ(manager->membersInfoArr().size(), 1u);
  }
}

}  // namespace
