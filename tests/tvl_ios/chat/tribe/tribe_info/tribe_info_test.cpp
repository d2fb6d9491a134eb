// The tribe information: the member grid and its height by role, roles matched by person id,
// records without one left out, the receive switch, dissolving after a question, renaming only
// to a changed name the kit accepts, and the member list it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/ui/app/application.h"
#include "tests/tvl_ios/chat/tribe/tribe_fixture.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/members/TVLTribeMemberCell.h"
#include "tvl_ios/chat/tribe/members/TVLTribeMemberVC.h"
#include "tvl_ios/chat/tribe/shared/TVLCreateTribePlugin.h"
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoRows.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoViewController.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeMembersShowTableViewCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

namespace tribetest {
namespace {

using base::Value;
using chattest::kOwnIm;

constexpr char kMembersInfo[] = "interface=Group&api=getMembersInfo";
constexpr char kDeleteGroup[] = "interface=Group&api=deleteGroup";

Value member(const std::string& id, const std::string& name, const std::string& picture = "") {
  return {{"userID", id}, {"userName", name}, {"userImg", picture}, {"age", "26"},
          {"sex", "1"},   {"job", "互联网"},  {"duties", "设计师"}};
}

class TribeInfoTest : public TribeTest {
 protected:
  // The server's details of the tribe's people, in an order of its own.
  void answerDetails(const Value& records) {
    server->setAnswer(kMembersInfo,
                      devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", records}}));
  }
  std::shared_ptr<TVLTribeInfoViewController> openInfo(const kits::messaging::Tribe& tribe) {
    size_t asked = server->answeredCount(kMembersInfo);
    auto screen = std::make_shared<TVLTribeInfoViewController>();
    screen->setTribe(tribe);
    info = push(screen);
    answered([&] {
      return server->answeredCount(kMembersInfo) > asked &&
             !info->membersInfoManager()->isLoading();
    });
    answered([] { return kits::ImageLoader::shared().runningLoadCount() == 0; });
    return info;
  }
  std::shared_ptr<TVLTribeMembersShowTableViewCell> grid() {
    return std::dynamic_pointer_cast<TVLTribeMembersShowTableViewCell>(
        info->tribeInfoTableView()->cellForRowAtIndexPath({0, 0}));
  }
  // Whether the user's kit keeps a conversation of the tribe.
  bool keepsConversation(const kits::messaging::Tribe& tribe) {
    const auto& all = kit().core()->conversationService()->conversations();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) {
      return c.kind == kits::messaging::ConversationKind::kTribe && c.peerId == tribe.tribeId;
    });
  }
  // Signed in with a tribe of the user's own and one 20003 owns and added the user to.
  void signInWithOwnAndJoinedTribes() {
    launchSignedIn();
    finishLaunchRequests();
    joinedOwner = &peer("20003");
    own = createTribe(*kit().core()->tribeService(), "周末骑行", {joinedOwner->id});
    joined = createTribe(joinedOwner->tribes(), "话剧爱好者", {kOwnIm});
    ASSERT_TRUE(own && joined);
    waitForTribe(joined->tribeId, true);
  }
  // Taps 解散群组 or 退出群组 on the open information and confirms: the screens close with
  // `hint` and the kit keeps no conversation of the tribe.
  void leaveConfirmed(const kits::messaging::Tribe& tribe, const std::string& hint) {
    ui::driving::tapView(info->quitOrDissoluteButton());
    settle();
    ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
    answered([&] { return stack()->viewControllers().size() == 1; });
    EXPECT_EQ(lastHint(), hint);
    EXPECT_FALSE(keepsConversation(tribe));
  }
  void expectNeitherKeptAfterARelaunch() {
    base::driving::simulateRelaunch();
    configure();
    launchSignedIn();
    EXPECT_FALSE(keepsConversation(*own));
    EXPECT_FALSE(keepsConversation(*joined));
  }
  std::shared_ptr<TVLTribeInfoViewController> info;
  std::optional<kits::messaging::Tribe> own;
  std::optional<kits::messaging::Tribe> joined;
  chattest::Peer* joinedOwner = nullptr;
};

TEST_F(TribeInfoTest, AnOwnerSeesEveryMemberTheTwoItemsAndTheRolesByPersonId) {
  launchSignedIn();
  finishLaunchRequests();
  auto& lin = peer("20000");
  auto& zhou = peer("20003");
  auto& tang = peer("20007");
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {lin.id, zhou.id, tang.id});
  ASSERT_TRUE(tribe);
  // The server answers in its own order, with one record that names nobody.
  answerDetails({member(tang.id, "唐果"), member("", "无名"), member(kOwnIm, "陈晓明"),
                 member(zhou.id, "周舟"), member(lin.id, "小林")});
  openInfo(*tribe);
  EXPECT_EQ(info->roleInt(), 1);
  EXPECT_EQ(server->requests(kMembersInfo).back().form.at("membersID").size(),
            std::string(kOwnIm).size() + 3 * 6);
  ASSERT_EQ(info->membersInfoArray().size(), 4u);
  EXPECT_FALSE(info->quitOrDissoluteButton()->isHidden());
  EXPECT_EQ(info->quitOrDissoluteButton()->titleForState(ui::ControlStateNormal), "解散群组");

  auto cells = grid();
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->collectionView()->numberOfItemsInSection(0), 6);
  double w = TVLTribeGridMeasure::avatarWidth();
  EXPECT_DOUBLE_EQ(*info->heightForRowAtIndexPath(info->tribeInfoTableView(), {0, 0}),
                   2 * (w + 38) + 17);
  auto count = std::dynamic_pointer_cast<TVLTribeInfoMemberCountTableViewCell>(
      info->tribeInfoTableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(count);
  EXPECT_EQ(count->tribeMemberCountLabel()->text(), "全部群成员（4）");
  writePNG("tribe_info_owner.png");

  // Roles land on the records of the same person, whatever the two orders.
  Value withRoles = info->membersWithRoles();
  for (const Value& record : withRoles) {
    EXPECT_EQ(record["role"], record["userID"] == kOwnIm ? "1" : "3") << record;
  }

  // Each avatar opens the person it shows; the last two items add and remove.
  info->lookPicturesAtIndex(0, info->membersInfoArray());
  settle();
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), tang.id);
  stack()->popViewControllerAnimated(false);
  settle();
  info->lookPicturesAtIndex(5, info->membersInfoArray());
  settle();
  auto chooser =
      std::dynamic_pointer_cast<TVLChoseContactsViewController>(stack()->topViewController());
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->currentType(), TVLChooserMode::kRemove);
  EXPECT_EQ(info->actionType(), 0);
  stack()->popViewControllerAnimated(false);
  settle();

  // The member list gets the records with their roles.
  ui::driving::tapRow(info->tribeInfoTableView(), {0, 1});
  settle();
  auto list = std::dynamic_pointer_cast<TVLTribeMemberVC>(stack()->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->tribeMemberAry(), withRoles);
  EXPECT_EQ(list->superNavBarView()->titleLabel()->text(), "群成员（4）");
}

// The grid's row is as high as the rows the grid draws, whatever count the kit held when the
// screen asked it, so the last items are not drawn over the rows below and take their own taps.
TEST_F(TribeInfoTest, TheGridsRowFitsWhatItDrawsEachTimeItChanges) {
  launchSignedIn();
  finishLaunchRequests();
  auto& lin = peer("20000");
  auto& zhou = peer("20003");
  auto& tang = peer("20007");
  // The kit lists three people; the server has details of a fourth who joined since.
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {lin.id, zhou.id});
  ASSERT_TRUE(tribe);
  answerDetails({member(kOwnIm, "陈晓明"), member(lin.id, "小林"), member(zhou.id, "周舟"),
                 member(tang.id, "唐果")});
  openInfo(*tribe);
  ASSERT_EQ(info->aryTribeMembers().size(), 3u);
  ASSERT_EQ(info->membersInfoArray().size(), 4u);

  // The visible grid's items, with the row they sit in fitting them.
  auto fits = [&](long items) {
    auto cells = grid();
    EXPECT_TRUE(cells);
    if (!cells) return cells;
    EXPECT_EQ(cells->collectionView()->numberOfItemsInSection(0), items);
    double rowHeight = *info->heightForRowAtIndexPath(info->tribeInfoTableView(), {0, 0});
    EXPECT_DOUBLE_EQ(rowHeight, TVLTribeGridMeasure::height(items));
    EXPECT_LE(cells->collectionView()->frame().maxY(), rowHeight);
    EXPECT_DOUBLE_EQ(cells->frame().height(), rowHeight);
    return cells;
  };
  auto item = [&](const std::shared_ptr<TVLTribeMembersShowTableViewCell>& cells, long index) {
    return std::dynamic_pointer_cast<TVLTribeMemberItemCell>(
        cells->collectionView()->cellForItemAtIndexPath({0, index}));
  };

  // Four people and the two items take two rows; "移除成员" is tapped where it shows.
  auto cells = fits(6);
  ASSERT_TRUE(cells);
  writePNG("tribe_info_four_members.png");
  auto remove = item(cells, 5);
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->memberNameLabel()->text(), "移除成员");
  ASSERT_TRUE(ui::driving::tapOnScreen(remove));
  settle();
  auto chooser =
      std::dynamic_pointer_cast<TVLChoseContactsViewController>(stack()->topViewController());
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->currentType(), TVLChooserMode::kRemove);
  stack()->popViewControllerAnimated(false);
  settle();
  // The member count row under the grid takes its own taps.
  auto count = info->tribeInfoTableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(count);
  ASSERT_TRUE(ui::driving::tapOnScreen(count));
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<TVLTribeMemberVC>(stack()->topViewController()));
  stack()->popViewControllerAnimated(false);
  settle();

  // One removed: the details come again with three people, and the grid and its row shrink to
  // one row.
  size_t asked = server->answeredCount(kMembersInfo);
  answerDetails({member(kOwnIm, "陈晓明"), member(zhou.id, "周舟"), member(tang.id, "唐果")});
  info->managerCompletionWithTribeArry({kits::messaging::Person(lin.id, kit().appKey())});
  answered([&] {
    return server->answeredCount(kMembersInfo) > asked && !info->membersInfoManager()->isLoading();
  });
  cells = fits(5);
  ASSERT_TRUE(cells);
  remove = item(cells, 4);
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->memberNameLabel()->text(), "移除成员");
  ASSERT_TRUE(ui::driving::tapOnScreen(remove));
  settle();
  chooser = std::dynamic_pointer_cast<TVLChoseContactsViewController>(stack()->topViewController());
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->currentType(), TVLChooserMode::kRemove);
}

TEST_F(TribeInfoTest, AMemberMayLeaveAndSwitchTheTribesMessagesOffAndOn) {
  launchSignedIn();
  finishLaunchRequests();
  auto& owner = peer("20003");
  auto tribe = createTribe(owner.tribes(), "话剧爱好者", {kOwnIm});
  ASSERT_TRUE(tribe);
  waitForTribe(tribe->tribeId, true);
  answerDetails({member(owner.id, "周舟"), member(kOwnIm, "陈晓明")});
  openInfo(*tribe);
  EXPECT_EQ(info->roleInt(), 3);
  EXPECT_EQ(info->quitOrDissoluteButton()->titleForState(ui::ControlStateNormal), "退出群组");
  EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(0), 3);
  info->lookPicturesAtIndex(2, info->membersInfoArray());
  settle();
  auto chooser =
      std::dynamic_pointer_cast<TVLChoseContactsViewController>(stack()->topViewController());
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->currentType(), TVLChooserMode::kAdd);
  stack()->popViewControllerAnimated(false);
  settle();
  writePNG("tribe_info_member.png");

  auto accept = std::dynamic_pointer_cast<TVLTribeMessageAcceptTableViewCell>(
      info->tribeInfoTableView()->cellForRowAtIndexPath({1, 1}));
  ASSERT_TRUE(accept);
  // A tribe just joined is heard (receive value 2): the switch is off.
  EXPECT_FALSE(accept->messageAcceptButton()->isSelected());
  auto settings = kit().core()->settingService();
  accept->messageAcceptButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_TRUE(accept->messageAcceptButton()->isSelected());
  EXPECT_EQ(lastHint(), "群消息收听关闭");
  answered([&] { return settings->tribeReceiveValue(tribe->tribeId) == 1; });
  // Drawn again, the row shows what the kit keeps.
  info->tribeInfoTableView()->reloadData();
  accept = std::dynamic_pointer_cast<TVLTribeMessageAcceptTableViewCell>(
      info->tribeInfoTableView()->cellForRowAtIndexPath({1, 1}));
  ASSERT_TRUE(accept);
  EXPECT_TRUE(accept->messageAcceptButton()->isSelected());
  accept->messageAcceptButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_FALSE(accept->messageAcceptButton()->isSelected());
  EXPECT_EQ(lastHint(), "群消息收听开启");
  answered([&] { return settings->tribeReceiveValue(tribe->tribeId) == 2; });
  // The screen's hints are the view's, of 2.0 seconds.
  settle(kViewHintDuration - 0.05);
  EXPECT_EQ(lastHint(), "群消息收听开启");
  settle(0.05 + kits::ProgressHUD::kAnimationDuration + 0.05);
  EXPECT_EQ(lastHint(), "");

  // Leaving asks first; the server hears of it, then the kit, and the stack goes to its root.
  ui::driving::tapView(info->quitOrDissoluteButton());
  settle();
  ASSERT_TRUE(ui::driving::visibleAlert());
  ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
  answered([&] { return stack()->viewControllers().size() == 1; });
  EXPECT_EQ(server->requests(kDeleteGroup).back().form.at("groupID"), tribe->tribeId);
  waitForTribe(tribe->tribeId, false);
  EXPECT_EQ(lastHint(), "退出成功");
}

TEST_F(TribeInfoTest, RefusedDetailsStillGiveTheOwnerBothItemsAndTheConsoleLinesAreLogged) {
  launchSignedIn();
  finishLaunchRequests();
  ASSERT_EQ(TVLLog::logLevel(), TVLLog::kError | TVLLog::kFatal);
  auto& lin = peer("20000");
  auto& zhou = peer("20003");
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {lin.id, zhou.id});
  ASSERT_TRUE(tribe);
  server->setAnswer(kMembersInfo,
                    devserver::Answer::json({{"code", 500}, {"msg", "成员资料暂不可用"}}));
  openInfo(*tribe);
  EXPECT_EQ(info->roleInt(), 1);
  EXPECT_TRUE(info->membersInfoArray().empty());
  auto cells = grid();
  ASSERT_TRUE(cells);
  ASSERT_EQ(cells->collectionView()->numberOfItemsInSection(0), 2);
  auto remove = std::dynamic_pointer_cast<TVLTribeMemberItemCell>(
      cells->collectionView()->cellForItemAtIndexPath({0, 1}));
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->memberNameLabel()->text(), "移除成员");

  // The plug-in's tap, with no screen to push on.
  TVLCreateTribePlugin().pluginDidClicked();
  std::string log = base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
  EXPECT_NE(log.find("ERROR:成员资料暂不可用"), std::string::npos);
  EXPECT_NE(log.find("建群"), std::string::npos);
}

TEST_F(TribeInfoTest, DissolvingAsksThenGoesOnWhateverTheServerSaid) {
  launchSignedIn();
  finishLaunchRequests();
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {});
  ASSERT_TRUE(tribe);
  answerDetails({member(kOwnIm, "陈晓明")});
  openInfo(*tribe);
  ui::driving::tapView(info->quitOrDissoluteButton());
  settle();
  auto alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  settle();
  EXPECT_EQ(server->requestCount(kDeleteGroup), 0u);
  EXPECT_TRUE(kit().core()->tribeService()->localTribe(tribe->tribeId));

  server->addOneTimeAnswer(kDeleteGroup,
                           devserver::Answer::json({{"code", 500}, {"msg", "服务器繁忙"}}));
  ui::driving::tapView(info->quitOrDissoluteButton());
  settle();
  ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
  waitForTribe(tribe->tribeId, false);
  answered([&] { return stack()->viewControllers().size() == 1; });
  EXPECT_EQ(info->deleTypeInt(), 1);
  EXPECT_EQ(lastHint(), "解散成功");
}

// Dissolved by its owner or left by a member from the information its conversation opened: the
// conversation leaves the chat tab at once, and a relaunch does not bring it back.
TEST_F(TribeInfoTest, ATribeDissolvedOrLeftLeavesTheChatTabForGood) {
  ASSERT_NO_FATAL_FAILURE(signInWithOwnAndJoinedTribes());
  tabs()->setSelectedIndex(kFriendsTab);
  struct Case {
    const kits::messaging::Tribe& tribe;
    const char* button;
    const char* hint;
  };
  for (const Case& c :
       {Case{*own, "解散群组", "解散成功"}, Case{*joined, "退出群组", "退出成功"}}) {
    SCOPED_TRACE(c.button);
    TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(c.tribe, stack());
    settle();
    auto chat = std::dynamic_pointer_cast<TVLChatViewController>(stack()->topViewController());
    ASSERT_TRUE(chat);
    size_t asked = server->answeredCount(kMembersInfo);
    ui::driving::tapView(chat->rightButton());
    settle();
    info = std::dynamic_pointer_cast<TVLTribeInfoViewController>(stack()->topViewController());
    ASSERT_TRUE(info);
    // The HUD goes once the details have come.
    answered([&] {
      return server->answeredCount(kMembersInfo) > asked &&
             !info->membersInfoManager()->isLoading();
    });
    EXPECT_EQ(info->quitOrDissoluteButton()->titleForState(ui::ControlStateNormal), c.button);
    EXPECT_TRUE(keepsConversation(c.tribe));
    ASSERT_NO_FATAL_FAILURE(leaveConfirmed(c.tribe, c.hint));
    info.reset();
  }
  tabs()->setSelectedIndex(kTVLChatTabIndex);
  settle();
  auto list = std::dynamic_pointer_cast<TVLChatListViewController>(
      tab(kTVLChatTabIndex)->viewControllers().front());
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->conversations().empty());

  expectNeitherKeptAfterARelaunch();
}

// Opened from the chat tab, the tribe's conversation closes as soon as the kit hears the tribe
// is gone, which may be before the kit's own answer comes: the chat tab shows again with the
// conversation still stored. Its row still goes once the answer removes it, and stays gone.
TEST_F(TribeInfoTest, ATribeGoneBeforeItsAnswerStillLeavesTheChatTabItWasOpenedFrom) {
  ASSERT_NO_FATAL_FAILURE(signInWithOwnAndJoinedTribes());
  auto conversations = kit().core()->conversationService();
  for (const auto& tribe : {*own, *joined}) {
    ASSERT_TRUE(conversations->fetchOrCreateTribeConversation(tribe));
  }
  auto chats = tab(kTVLChatTabIndex);
  tabs()->setSelectedIndex(kTVLChatTabIndex);
  settle();
  auto list =
      std::dynamic_pointer_cast<TVLChatListViewController>(chats->viewControllers().front());
  ASSERT_TRUE(list);
  auto listed = [&](const kits::messaging::Tribe& tribe) {
    const auto& rows = list->conversations();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const auto& row) { return row.peerId == tribe.tribeId; });
  };
  auto& holds = server->messagingRelay().answerHolds();
  struct Case {
    const kits::messaging::Tribe& tribe;
    const char* path;
    const char* hint;
  };
  for (const Case& c : {Case{*own, "/im/tribe/dissolve", "解散成功"},
                        Case{*joined, "/im/tribe/exit", "退出成功"}}) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(listed(c.tribe));
    const auto& rows = list->conversations();
    long at = std::find_if(rows.begin(), rows.end(),
                           [&](const auto& row) { return row.peerId == c.tribe.tribeId; }) -
              rows.begin();
    ui::driving::tapRow(list->tableView(), ui::IndexPath::indexPathForRow(at, 0));
    settle();
    auto chat = std::dynamic_pointer_cast<TVLChatViewController>(chats->topViewController());
    ASSERT_TRUE(chat);
    size_t asked = server->answeredCount(kMembersInfo);
    ui::driving::tapView(chat->rightButton());
    settle();
    info = std::dynamic_pointer_cast<TVLTribeInfoViewController>(chats->topViewController());
    ASSERT_TRUE(info);
    answered([&] {
      return server->answeredCount(kMembersInfo) > asked &&
             !info->membersInfoManager()->isLoading();
    });
    holds.holdNext(c.path, "tribe", c.tribe.tribeId);
    ui::driving::tapView(info->quitOrDissoluteButton());
    settle();
    ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
    // The tribe's event closes the conversation while the kit's answer is held.
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return holds.waitForHeld(1, 0); }));
    answered([&] { return chats->viewControllers().size() == 1; });
    EXPECT_TRUE(listed(c.tribe));
    holds.releaseAll();
    answered([&] { return lastHint() == c.hint; });
    answered([&] { return !listed(c.tribe); });
    info.reset();
  }
  EXPECT_TRUE(list->conversations().empty());

  base::driving::simulateRelaunch();
  configure();
  launchSignedIn();
  tabs()->setSelectedIndex(kTVLChatTabIndex);
  settle();
  list = std::dynamic_pointer_cast<TVLChatListViewController>(
      tab(kTVLChatTabIndex)->viewControllers().front());
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->conversations().empty());
}

// A member's message sent just before the user dissolves or leaves the tribe may still be on its
// way when the answer removes the tribe's conversation: it does not bring the conversation back,
// then or after a relaunch.
TEST_F(TribeInfoTest, AMessageOnItsWayWhenTheTribeGoesDoesNotBringItsConversationBack) {
  // The joined tribe is heard after the tribe made first, so no earlier event is left for the
  // user's polls.
  ASSERT_NO_FATAL_FAILURE(signInWithOwnAndJoinedTribes());
  auto& owner = *joinedOwner;
  auto conversations = kit().core()->conversationService();
  // The tribes whose closing event the user's kit heard: a tribe list fetched meanwhile may drop
  // the tribe before.
  std::vector<std::string> closed;
  auto tribes = kit().core()->tribeService();
  auto hear = [&](const kits::messaging::TribeEvent& e) { closed.push_back(e.tribeId); };
  tribes->addDisbandedBlock(hear, "closed", 0);
  tribes->addMemberLeftBlock(hear, "closed", 0);
  auto& holds = server->messagingRelay().answerHolds();
  struct Case {
    const kits::messaging::Tribe& tribe;
    const char* hint;
  };
  for (const Case& c : {Case{*own, "解散成功"}, Case{*joined, "退出成功"}}) {
    SCOPED_TRACE(c.hint);
    ASSERT_TRUE(conversations->fetchOrCreateTribeConversation(c.tribe));
    openInfo(c.tribe);
    holds.holdNext("/im/poll", "person", kOwnIm);
    auto theirs = owner.kit->core()->conversationService();
    auto chat = theirs->fetchOrCreateTribeConversation(c.tribe);
    ASSERT_TRUE(chat);
    bool sent = false;
    theirs->sendText(chat->conversationId, "还有人在吗", base::Value(),
                     [&](const kits::Error&, const kits::messaging::Message&) { sent = true; });
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return sent; }));
    ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return holds.waitForHeld(1, 0); }));
    ASSERT_NO_FATAL_FAILURE(leaveConfirmed(c.tribe, c.hint));
    // The message comes, then the event that closes the tribe.
    holds.releaseAll();
    answered(
        [&] { return std::find(closed.begin(), closed.end(), c.tribe.tribeId) != closed.end(); });
    EXPECT_FALSE(keepsConversation(c.tribe));
    info.reset();
  }
  tribes->removeDisbandedBlockForKey("closed");
  tribes->removeMemberLeftBlockForKey("closed");

  expectNeitherKeptAfterARelaunch();
}

TEST_F(TribeInfoTest, OnlyAChangedNameTheKitAcceptsIsKept) {
  launchSignedIn();
  finishLaunchRequests();
  auto& owner = peer("20003");
  auto tribe = createTribe(*kit().core()->tribeService(), "周末骑行", {owner.id});
  ASSERT_TRUE(tribe);
  answerDetails({member(kOwnIm, "陈晓明"), member(owner.id, "周舟")});
  openInfo(*tribe);
  auto nameRow = [&] {
    return std::dynamic_pointer_cast<TVLTribeInfoTribeNameTableViewCell>(
        info->tribeInfoTableView()->cellForRowAtIndexPath({1, 0}));
  };
  ASSERT_TRUE(nameRow());
  EXPECT_EQ(nameRow()->tribeNameTextField()->text(), "周末骑行");
  // Unchanged and empty names go nowhere.
  for (const char* text : {"周末骑行", ""}) {
    info->updateTribeName(text);
    EXPECT_EQ(info->tribe().name, "周末骑行");
    EXPECT_EQ(nameRow()->tribeNameTextField()->text(), "周末骑行");
  }
  info->updateTribeName("周六骑行");
  EXPECT_EQ(info->tribe().name, "周末骑行");
  answered([&] { return info->tribe().name == "周六骑行"; });
  answered([&] {
    auto seen = owner.tribes().localTribe(tribe->tribeId);
    return seen && seen->name == "周六骑行";
  });
  EXPECT_EQ(nameRow()->tribeNameTextField()->text(), "周六骑行");
}

TEST_F(TribeInfoTest, TheNameCellsChangeHandlerCutsTheNameUnlessComposing) {
  launchSignedIn();
  auto cell = TVLTribeInfoTribeNameTableViewCell::fromNib(375);
  ui::Application::sharedApplication().keyWindow()->addSubview(cell);
  const auto& field = cell->tribeNameTextField();
  ASSERT_TRUE(field->becomeFirstResponder());
  base::Notification changed("UITextFieldTextDidChangeNotification", field);
  // Composing: the marked text may still become fewer characters.
  field->setText("周末一起骑行去郊外看看风");
  field->setMarkedText("景");
  cell->textFieldChanged(changed);
  EXPECT_EQ(field->text(), "周末一起骑行去郊外看看风景");
  field->unmarkText();
  cell->textFieldChanged(changed);
  EXPECT_EQ(field->text(), "周末一起骑行去郊外看");
  EXPECT_EQ(lastHint(), "最多可输入10个字符");
  cell->removeFromSuperview();
}

TEST_F(TribeInfoTest, TheMemberListShowsEachRecordAsGiven) {
  launchSignedIn();
  auto list = std::make_shared<TVLTribeMemberVC>();
  Value records = {member(kOwnIm, "陈晓明", server->baseURL() + "/web/tribe/member_chen.png"),
                   member("20000", "小林", server->baseURL() + "/web/tribe/member_lin.png"),
                   member("20003", "周舟"), member("20007", "唐果"), member("20009", "沈念")};
  records[0]["role"] = "1";
  records[1]["role"] = "3";
  records[2]["job"] = "";
  records[3]["duties"] = nullptr;
  records[3]["role"] = 1;
  records[4]["job"] = nullptr;
  records[4]["duties"] = "";
  records[4]["userImg"] = 7;
  list->setTribeMemberAry(records);
  push(list);
  answered([] { return kits::ImageLoader::shared().runningLoadCount() == 0; });
  EXPECT_EQ(list->superNavBarView()->titleLabel()->text(), "群成员（5）");
  ASSERT_EQ(list->myTableView()->numberOfRowsInSection(0), 5);
  struct Row {
    const char* social;
    bool owner;
  };
  const Row rows[] = {{"互联网 · 设计师", true},
                      {"互联网 · 设计师", false},
                      {"设计师", false},
                      {"互联网", true},
                      {"", false}};
  for (long i = 0; i < 5; ++i) {
    auto cell = std::dynamic_pointer_cast<TVLTribeMemberCell>(
        list->myTableView()->cellForRowAtIndexPath({0, i}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->socialLabel()->text(), rows[i].social) << i;
    EXPECT_EQ(cell->tribeOwnerView()->image() != nullptr, rows[i].owner) << i;
    EXPECT_EQ(cell->nameWidth(), TVLTribeMemberCell::widthOfString(cell->nameLabel()->text(), 15));
  }
  auto last = std::dynamic_pointer_cast<TVLTribeMemberCell>(
      list->myTableView()->cellForRowAtIndexPath({0, 4}));
  EXPECT_EQ(last->avatarImageView()->image(), ui::Image::imageNamed("contact_default_avatar.png"));
  writePNG("tribe_members.png");
  ui::driving::tapRow(list->myTableView(), {0, 1});
  settle();
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(stack()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "20000");
}

}  // namespace
}  // namespace tribetest
