// The tribe list: the kit's tribes with the server's avatars (a tribe the server does not know
// keeps the default icon, duplicate records give one row), the nothing-found state on opening
// and after a pull-down, opening a tribe, and the kit's events while the list is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/driving/ui/lists.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/refresh/refresh_header.h"
#include "tests/tvl_ios/chat/tribe/tribe_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListViewCell.h"

namespace tribetest {
namespace {

using base::Value;
using kits::messaging::Person;

class TribeListTest : public TribeTest {
 protected:
  std::shared_ptr<TVLTribeListVC> openList() {
    list = push(std::make_shared<TVLTribeListVC>());
    return list;
  }
  long rows() { return list->myTableView()->numberOfRowsInSection(0); }
  // Waits until no avatar request or picture load is left.
  void avatarsArrived() {
    answered([&] {
      return list->getAvatar()->pendingCount() == 0 &&
             kits::ImageLoader::shared().runningLoadCount() == 0;
    });
  }
  void pullDown() {
    list->myTableView()->triggerHeaderRefresh();
    settle();
    answered([&] { return !list->myTableView()->header()->isRefreshing(); });
  }
  std::shared_ptr<TVLTribeListViewCell> cell(long row) {
    return std::dynamic_pointer_cast<TVLTribeListViewCell>(
        list->myTableView()->cellForRowAtIndexPath({0, row}));
  }
  std::shared_ptr<TVLTribeListVC> list;
};

TEST_F(TribeListTest, NoTribesShowNothingFoundOnOpeningAndAfterAPullDown) {
  launchSignedIn();
  finishLaunchRequests();
  openList();
  EXPECT_EQ(shownException(*list), 3u);
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(list->superNavBarView()->titleLabel()->text(), "群组");
  writePNG("tribe_list_empty.png");
  pullDown();
  EXPECT_EQ(shownException(*list), 3u);
  EXPECT_EQ(rows(), 0);
}

TEST_F(TribeListTest, EveryKitTribeIsListedOnceWithTheServersFirstPicture) {
  launchSignedIn();
  finishLaunchRequests();
  auto cycling = createTribe(*kit().core()->tribeService(), "周末骑行", {});
  auto drama = createTribe(*kit().core()->tribeService(), "话剧爱好者", {});
  auto unknown = createTribe(*kit().core()->tribeService(), "城市夜跑团", {});
  ASSERT_TRUE(cycling && drama && unknown);
  // The server has two records for one tribe and none for another.
  server->setAnswer(
      kGetGroupInfo,
      devserver::Answer::json(
          {{"code", 200},
           {"msg", "成功"},
           {"data",
            {{{"groupID", drama->tribeId}, {"groupImg", webPicture("tribe_drama.png")}},
             {{"groupID", cycling->tribeId}, {"groupImg", webPicture("tribe_cycling.png")}},
             {{"groupID", drama->tribeId}, {"groupImg", webPicture("tribe_hiking.png")}}}}}));
  openList();
  avatarsArrived();
  EXPECT_EQ(shownException(*list), 0u);
  auto local = kit().core()->tribeService()->localTribes();
  ASSERT_EQ(rows(), 3);
  ASSERT_EQ(list->tribeAvatarAry().size(), 3u);
  for (size_t i = 0; i < local.size(); ++i) {
    const Value& row = list->tribeAvatarAry()[i];
    EXPECT_EQ(row["groupID"], local[i].tribeId);
    EXPECT_EQ(row["groupName"], local[i].name);
    std::string expected = local[i].tribeId == cycling->tribeId ? webPicture("tribe_cycling.png")
                           : local[i].tribeId == drama->tribeId ? webPicture("tribe_drama.png")
                                                                : "";
    EXPECT_EQ(row["groupImg"], expected) << local[i].name;
    auto shown = cell(static_cast<long>(i));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tribeNameLabel()->text(), local[i].name);
    ASSERT_TRUE(shown->tribeImageView()->image());
    // The default icon is 60 points; the server's pictures 240 pixels.
    EXPECT_EQ(shown->tribeImageView()->image()->size().width, expected.empty() ? 60 : 240);
  }
  EXPECT_EQ(server->requests(kGetGroupInfo).back().form.at("groupsID"),
            local[0].tribeId + "," + local[1].tribeId + "," + local[2].tribeId);
  writePNG("tribe_list.png");

  // A row opens its tribe's conversation on the list's stack.
  ui::driving::tapRow(list->myTableView(), {0, 1});
  settle();
  auto chat = std::dynamic_pointer_cast<TVLChatViewController>(stack()->topViewController());
  ASSERT_TRUE(chat);
  ASSERT_TRUE(chat->tribe());
  EXPECT_EQ(chat->tribe()->tribeId, local[1].tribeId);
}

TEST_F(TribeListTest, TheListFollowsJoiningAndExpellingWhileShown) {
  launchSignedIn();
  finishLaunchRequests();
  auto& owner = peer("20003");
  auto& other = peer("20007");
  openList();
  ASSERT_EQ(rows(), 0);

  auto made = createTribe(owner.tribes(), "周末登山", {chattest::kOwnIm});
  ASSERT_TRUE(made);
  answered([&] { return rows() == 1; });
  EXPECT_EQ(list->tribeAvatarAry()[0]["groupName"], "周末登山");
  EXPECT_EQ(shownException(*list), 0u);

  // Someone else joining adds nothing; nor does the user's join heard twice.
  finish([&](auto done) {
    owner.tribes().addMembers(
        {{Person(other.id, kit().appKey()), kits::messaging::TribeRole::kMember, ""}},
        made->tribeId, done);
  });
  answered([&] { return kit().core()->tribeService()->localMembers(made->tribeId).size() == 3; });
  list->insertTribeToTableViewWithTribeID(made->tribeId);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(list->tribeIDAry().size(), 1u);

  finish([&](auto done) {
    owner.tribes().expel(Person(chattest::kOwnIm, kit().appKey()), made->tribeId, done);
  });
  answered([&] { return rows() == 0; });
  EXPECT_TRUE(list->tribeIDAry().empty());

  // Once the list is covered it no longer listens.
  auto again = createTribe(owner.tribes(), "读书会", {chattest::kOwnIm});
  ASSERT_TRUE(again);
  waitForTribe(again->tribeId, true);
  EXPECT_EQ(rows(), 1);
  stack()->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  settle();
  finish([&](auto done) { owner.tribes().dissolve(again->tribeId, done); });
  waitForTribe(again->tribeId, false);
  EXPECT_EQ(rows(), 1);
  stack()->popViewControllerAnimated(false);
  settle();
  // Back on screen with no tribe left, nothing found covers the list.
  EXPECT_EQ(shownException(*list), 3u);
}

}  // namespace
}  // namespace tribetest
