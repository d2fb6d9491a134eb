// The friend chooser: the right button and the rows' states in each mode, the empty list, a
// pull-down clearing the choice, the search, creating a tribe (avatar recorded with the
// uploaded picture, success or a failed addition), adding members, a refused expel, and the
// input panel's "群聊" tile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/messaging/input_plugin.h"
#include "platform/kits/messaging/relay_connection.h"
#include "platform/net/http_client.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/chat/tribe/tribe_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsCell.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/shared/TVLCreateTribePlugin.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace tribetest {
namespace {

using base::Value;
using kits::messaging::Person;

// Endpoint keys of the test server, used both to set its answers and to count or read the requests
// it received.
constexpr char kMyFriends[] = "interface=FriendsManager&api=MyFriends";
constexpr char kSetGroupInfo[] = "interface=Group&api=setGroupInfo";
constexpr char kGetToken[] = "interface=Qiniu&api=getToken";

// Builds one friend record as the MyFriends data carries it. Job and duties have defaults so most
// rows show both, and a test passes "" for the job to see the info label show the duties alone.
Value friendRow(const std::string& id, const std::string& name, const Value& job = "互联网",
                const Value& duties = "工程师") {
  return {{"userID", id},   {"userName", name}, {"userImg", ""},   {"linkmanAge", "26"},
          {"userSex", "0"}, {"job", job},       {"duties", duties}};
}

// `chooser` holds the screen opened last, so every helper below (title, row, check, state) acts on
// the most recent chooser, including when one test opens two in turn.
class ChooserTest : public TribeTest {
 protected:
  // setAnswer is a standing answer rather than a one-time one, so the pull-down refresh in the
  // remove test gets the same list again.
  void answerFriends(const Value& friends) {
    server->setAnswer(kMyFriends,
                      devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", friends}}));
  }
  // Mode, members and tribe are set before the push. It then waits for two things together: one
  // more answered MyFriends request than before, and the friends manager no longer loading. That
  // way the rows exist when the caller reads them.
  std::shared_ptr<TVLChoseContactsViewController> openChooser(
      TVLChooserMode mode, const Value& members = Value::array(),
      std::optional<kits::messaging::Tribe> tribe = std::nullopt) {
    auto screen = std::make_shared<TVLChoseContactsViewController>();
    screen->setCurrentType(mode);
    screen->setManagerPersons(members);
    if (tribe) screen->setCurrentTribe(*tribe);
    // Counting from the current total rather than from zero keeps the wait right when an earlier
    // chooser in the same test already asked.
    size_t asked = server->answeredCount(kMyFriends);
    chooser = push(screen);
    answered([&] {
      return server->answeredCount(kMyFriends) > asked && !chooser->myFriendManager()->isLoading();
    });
    return chooser;
  }
  std::shared_ptr<ui::Button> rightButton() { return chooser->superNavBarView()->rightButton(); }
  // Dereferences the normal-state title directly; every chooser mode tested sets one.
  std::string title() { return *rightButton()->titleForState(ui::ControlStateNormal); }
  std::shared_ptr<TVLChoseContactsCell> row(long index) {
    return std::dynamic_pointer_cast<TVLChoseContactsCell>(
        chooser->myTableView()->cellForRowAtIndexPath({0, index}));
  }
  // Settling after the tap lets the title, the button and the states update before the next
  // assertion reads them.
  void check(long index) {
    row(index)->checkAction();
    settle();
  }
  // From these tests: 0 is not chosen, 1 is chosen, and 2 is already a member in add mode.
  long state(long index) { return base::intValue(chooser->contactsArray()[index], "state"); }
  // Compares with the grey the disabled button shows in the create test; a white title is checked
  // separately once it is enabled.
  bool grey() {
    return rightButton()->currentTitleColor() ==
           ui::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0, 1);
  }
  std::shared_ptr<TVLChoseContactsViewController> chooser;
};

// The count in the title includes the user. With nothing checked it reads (1). Checking rows 0 and
// 2 gives (3) and enables the button in white. Unchecking row 0 drops it to (2) and disables it
// again. `tribeArray` then holds one friend, since the user is not in it.
TEST_F(ChooserTest, CreatingNeedsTheUserAndTwoFriends) {
  launchSignedIn();
  finishLaunchRequests();
  answerFriends({friendRow("20000", "小林"), friendRow("20003", "周舟", "法律", "律师"),
                 friendRow("20007", "唐果", "", "护士")});
  openChooser(TVLChooserMode::kCreate);
  EXPECT_EQ(chooser->superNavBarView()->titleLabel()->text(), "选择我的好友");
  ASSERT_EQ(chooser->myTableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(title(), "确定(1)");
  EXPECT_FALSE(rightButton()->isEnabled());
  EXPECT_TRUE(grey());
  // Job and duties are joined with " · ". With an empty job, as in row 2, only the duties show,
  // without the separator.
  EXPECT_EQ(row(1)->socialInfoLabel()->text(), "法律 · 律师");
  EXPECT_EQ(row(2)->socialInfoLabel()->text(), "护士");
  // Every row has userSex "0"; the first row's sex button is hidden.
  EXPECT_TRUE(row(0)->sexBtn()->isHidden());
  check(0);
  check(2);
  EXPECT_EQ(title(), "确定(3)");
  EXPECT_TRUE(rightButton()->isEnabled());
  EXPECT_EQ(rightButton()->currentTitleColor(), ui::Color::whiteColor());
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(state(2), 1);
  writePNG("chooser_create.png");
  check(0);
  EXPECT_EQ(title(), "确定(2)");
  EXPECT_FALSE(rightButton()->isEnabled());
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(chooser->tribeArray().size(), 1u);
}

// In add mode the title has no count. A friend already in the tribe gets state 2 and the
// unselected image. Tapping that row changes nothing, and only checking someone new enables the
// button.
TEST_F(ChooserTest, AddingMarksTheMembersAlreadyInAndIgnoresTheirTaps) {
  launchSignedIn();
  finishLaunchRequests();
  answerFriends({friendRow("20000", "小林"), friendRow("20003", "周舟")});
  openChooser(TVLChooserMode::kAdd, {{{"userID", "20003"}, {"userName", "周舟"}}},
              kits::messaging::Tribe{"1", "t", "", ""});
  EXPECT_EQ(title(), "确定");
  EXPECT_FALSE(rightButton()->isEnabled());
  // Rows follow the friends list order, so the existing member "20003" is row 1.
  EXPECT_EQ(state(1), 2);
  EXPECT_EQ(row(1)->checkBtn()->imageForState(ui::ControlStateNormal),
            ui::Image::imageNamed("choseContact_unSelected.png"));
  check(1);
  EXPECT_EQ(state(1), 2);
  EXPECT_FALSE(rightButton()->isEnabled());
  check(0);
  EXPECT_TRUE(rightButton()->isEnabled());
  writePNG("chooser_add.png");
}

TEST_F(ChooserTest, AnEmptyFriendListShowsNothingFound) {
  launchSignedIn();
  finishLaunchRequests();
  answerFriends(Value::array());
  openChooser(TVLChooserMode::kCreate);
  EXPECT_EQ(shownException(*chooser), 3u);
}

// In remove mode the rows come from the members passed in, not from the empty friends answer. The
// entry with id "12" is not listed, which leaves three rows.
TEST_F(ChooserTest, RemovingListsTheOthersAndAPullDownClearsTheChoice) {
  launchSignedIn();
  finishLaunchRequests();
  answerFriends(Value::array());
  Value members = {{{"userID", "12"}, {"userName", "陈晓明"}},
                   friendRow("20000", "小林"),
                   friendRow("20003", "周舟"),
                   friendRow("20007", "唐果")};
  openChooser(TVLChooserMode::kRemove, members, kits::messaging::Tribe{"1", "t", "", ""});
  ASSERT_EQ(chooser->contactsArray().size(), 3u);
  EXPECT_EQ(title(), "移除");
  EXPECT_FALSE(rightButton()->isEnabled());
  check(0);
  check(1);
  EXPECT_TRUE(rightButton()->isEnabled());
  writePNG("chooser_remove.png");
  // Snapshot before the pull-down, so the wait below sees the refresh's own request rather than
  // the one made on opening.
  size_t asked = server->answeredCount(kMyFriends);
  chooser->myTableView()->triggerHeaderRefresh();
  settle();
  // First wait for the reload's answer, then for the header to stop refreshing. After that the
  // states have been rebuilt: all 0, nothing chosen, button disabled.
  answered([&] { return server->answeredCount(kMyFriends) > asked; });
  answered([&] { return !chooser->myTableView()->header()->isRefreshing(); });
  for (long i = 0; i < 3; ++i) EXPECT_EQ(state(i), 0) << i;
  EXPECT_TRUE(chooser->tribeArray().empty());
  EXPECT_FALSE(rightButton()->isEnabled());
}

// Matching ignores case, including "Ö" against "ö", and keeps the list order. For "lI": "Lily",
// "小LInda", "Amelie" and "Ölive" match, while "L" does not contain "li".
TEST_F(ChooserTest, SearchFindsNamesInAnyCaseAndAChoiceThereCountsInTheList) {
  // An empty query matches nothing rather than everything.
  EXPECT_EQ(TVLContactsMatching({friendRow("1", "Lily")}, "").size(), 0u);
  launchSignedIn();
  finishLaunchRequests();
  answerFriends({friendRow("1", "Lily"), friendRow("2", "小LInda"), friendRow("3", "L"),
                 friendRow("4", "Amelie"), friendRow("5", "Ölive")});
  openChooser(TVLChooserMode::kCreate);
  chooser->textDidChange(chooser->friendSearchBar(), "lI");
  const Value& found = chooser->searchResultArray();
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0]["userID"], "1");
  EXPECT_EQ(found[1]["userID"], "2");
  EXPECT_EQ(found[2]["userID"], "4");
  EXPECT_EQ(found[3]["userID"], "5");
  chooser->textDidChange(chooser->friendSearchBar(), "öL");
  ASSERT_EQ(chooser->searchResultArray().size(), 1u);
  // The cell comes from the chooser's data source with the results table, so it is a search-result
  // row whose check must reach the main list's row 4.
  auto results = chooser->friendSearchDisplayController()->searchResultsTableView();
  auto result = std::dynamic_pointer_cast<TVLChoseContactsCell>(
      chooser->cellForRowAtIndexPath(results, {0, 0}));
  ASSERT_TRUE(result);
  result->checkAction();
  settle();
  EXPECT_EQ(state(4), 1);
  EXPECT_EQ(title(), "确定(2)");
}

// The two friends are real peers, so the test can see them receive the tribe. The notification
// observer counts how often the friends tab is told.
TEST_F(ChooserTest, CreatingATribeRecordsTheUploadedPictureAndTellsTheFriendsTab) {
  launchSignedIn();
  finishLaunchRequests();
  auto& lin = peer("20000");
  auto& zhou = peer("20003");
  answerFriends({friendRow(lin.id, "小林"), friendRow(zhou.id, "周舟")});
  int created = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLCreateTribeSuccessNotification, nullptr, [&](const base::Notification&) { ++created; });
  openChooser(TVLChooserMode::kCreate);
  check(0);
  check(1);
  // The upload's token is held: the tribe is made before the picture is stored.
  auto token = devserver::Answer::text(
      devserver::loadFixture(server->fixturesDir(), "Qiniu", "getToken").body,
      "application/json; charset=utf-8");
  // Holding the token answer keeps the picture upload unfinished while the tribe creation goes on.
  token.held = true;
  server->addOneTimeAnswer(kGetToken, token);
  // The request count once the chooser's own token request arrives; releaseWhenAsked waits for
  // that count, then lets the held answer go.
  const size_t tokens = server->requestCount(kGetToken) + 1;
  ui::driving::tapView(rightButton());
  // The screen returns to the root while the token is still held, so creating and leaving do not
  // wait on the upload.
  answered([&] { return stack()->viewControllers().size() == 1; });
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kGetToken, tokens));
  EXPECT_EQ(created, 1);
  EXPECT_EQ(lastHint(), "创建成功");
  ASSERT_TRUE(chooser->createTribe());
  EXPECT_EQ(chooser->createTribe()->name, "小明的群组");
  EXPECT_EQ(chooser->createTribe()->notice, "欢迎加入");
  // The tribe is recorded only after the released token lets the upload finish, hence this wait.
  answered([&] { return server->answeredCount(kSetGroupInfo) >= 1; });
  auto recorded = server->requests(kSetGroupInfo).back().form;
  EXPECT_EQ(recorded.at("groupID"), chooser->createTribe()->tribeId);
  // rfind with position 0 is a starts-with test: the recorded picture is the stored upload's URL
  // on the test server.
  EXPECT_EQ(recorded.at("groupImg").rfind(server->baseURL() + "/stored/", 0), 0u)
      << recorded.at("groupImg");
  // The friends hear of it, and the user owns it.
  answered([&] { return lin.tribes().localTribe(chooser->createTribe()->tribeId).has_value(); });
  answered([&] { return zhou.tribes().localTribe(chooser->createTribe()->tribeId).has_value(); });
  auto mine = kit().core()->tribeService()->localMember(chooser->createTribe()->tribeId,
                                                        Person(chattest::kOwnIm, kit().appKey()));
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->role, kits::messaging::TribeRole::kOwner);
  // The observer's block captures `created` by reference, so it must go before the test's locals
  // do.
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

// "29999" has no messaging account, so adding that friend fails. Creation still sends the
// notification once and returns to the root, showing the invitation-failed hint.
TEST_F(ChooserTest, AFailedAdditionStillTellsAndGoesToTheRoot) {
  launchSignedIn();
  finishLaunchRequests();
  auto& lin = peer("20000");
  // The second friend has no messaging account.
  answerFriends({friendRow(lin.id, "小林"), friendRow("29999", "无账号")});
  int created = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLCreateTribeSuccessNotification, nullptr, [&](const base::Notification&) { ++created; });
  openChooser(TVLChooserMode::kCreate);
  check(0);
  check(1);
  ui::driving::tapView(rightButton());
  answered([&] { return stack()->viewControllers().size() == 1; });
  EXPECT_EQ(created, 1);
  EXPECT_EQ(lastHint(), "好友邀请失败");
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

// Keeps each delegate call's person list, so tests can count the calls and check the order within
// one.
class Reports : public TVLChoseContactsVCDelegate {
 public:
  void managerCompletionWithTribeArry(const std::vector<Person>& persons) override {
    heard.push_back(persons);
  }
  std::vector<std::vector<Person>> heard;
};

// The tribe is owned by peer "20003", with the user as a plain member. Adding the other friend
// succeeds and reaches the delegate once. A later expel by the user is refused with a hint, and
// the delegate hears nothing more.
TEST_F(ChooserTest, AddingTellsTheDelegateAndARefusedExpelIsReported) {
  launchSignedIn();
  finishLaunchRequests();
  auto& owner = peer("20003");
  auto& lin = peer("20000");
  auto tribe = createTribe(owner.tribes(), "读书会", {chattest::kOwnIm});
  ASSERT_TRUE(tribe);
  waitForTribe(tribe->tribeId, true);
  auto reports = std::make_shared<Reports>();

  answerFriends({friendRow(lin.id, "小林"), friendRow(owner.id, "周舟")});
  openChooser(TVLChooserMode::kAdd, {friendRow(owner.id, "周舟")}, *tribe);
  chooser->setDelegate(reports);
  check(0);
  // The chooser is pushed on top of whatever the stack holds, so the pop is measured relative to
  // the current depth.
  size_t depth = stack()->viewControllers().size();
  ui::driving::tapView(rightButton());
  answered([&] { return stack()->viewControllers().size() == depth - 1; });
  EXPECT_EQ(lastHint(), "好友邀请成功");
  ASSERT_EQ(reports->heard.size(), 1u);
  EXPECT_EQ(reports->heard[0], std::vector<Person>{Person(lin.id, kit().appKey())});

  // Only the owner expels: the user's expel is refused.
  openChooser(TVLChooserMode::kRemove, {friendRow(owner.id, "周舟"), friendRow(lin.id, "小林")},
              *tribe);
  chooser->setDelegate(reports);
  // Row 1 is the second member passed in, the peer "20000".
  check(1);
  depth = stack()->viewControllers().size();
  ui::driving::tapView(rightButton());
  answered([&] { return stack()->viewControllers().size() == depth - 1; });
  EXPECT_EQ(lastHint(), "删除好友失败!");
  EXPECT_EQ(reports->heard.size(), 1u);
}

// The user owns this tribe, so both expels are allowed. The second friend is chosen first, and the
// relay's answer to her expel is held until the other expel has been answered. The delegate must
// still get them in the order chosen.
TEST_F(ChooserTest, RemovingReportsTheExpelledInTheOrderChosenWhateverOrderTheyAreAnswered) {
  launchSignedIn();
  finishLaunchRequests();
  auto& lin = peer("20000");
  auto& zhou = peer("20003");
  auto tribe = createTribe(*kit().core()->tribeService(), "读书会", {lin.id, zhou.id});
  ASSERT_TRUE(tribe);
  waitForTribe(tribe->tribeId, true);
  auto reports = std::make_shared<Reports>();
  answerFriends(Value::array());
  openChooser(TVLChooserMode::kRemove, {friendRow(lin.id, "小林"), friendRow(zhou.id, "周舟")},
              *tribe);
  chooser->setDelegate(reports);
  // 周舟 first, and the relay answers her expel last.
  check(1);
  check(0);
  auto& holds = server->messagingRelay().answerHolds();
  // Holds the relay's next answer on the expel path whose "person" field is the second friend's
  // id.
  holds.holdNext("/im/tribe/expel", "person", zhou.id);
  // Beside the held polls, only the held expel is left in flight once 小林's answer is in.
  auto othersDone = [] {
    // The held polls plus the one held expel: when only these remain in flight, the other expel
    // has been answered.
    return net::HttpClient::shared().activeCount() ==
           kits::messaging::internal::RelayConnection::heldPollCount() + 1;
  };
  size_t depth = stack()->viewControllers().size();
  ui::driving::tapView(rightButton());
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return holds.waitForHeld(1, 0); }));
  ASSERT_TRUE(base::RunLoop::main().runUntil(othersDone));
  // Released only after the first friend's answer is in, so the answers arrive in the order
  // opposite to the choice.
  holds.releaseAll();
  answered([&] { return stack()->viewControllers().size() == depth - 1; });
  EXPECT_EQ(lastHint(), "删除好友成功!");
  ASSERT_EQ(reports->heard.size(), 1u);
  EXPECT_EQ(reports->heard[0],
            (std::vector<Person>{Person(zhou.id, kit().appKey()), Person(lin.id, kit().appKey())}));
}

// The plugin needs an owning chat screen. Clicking it pushes a create-mode chooser onto that
// chat's own navigation stack.
TEST_F(ChooserTest, TheTribeTileOpensTheChooserOnItsConversationsStack) {
  launchSignedIn();
  finishLaunchRequests();
  answerFriends({friendRow("20000", "小林")});
  // Opens the chat on the test stack, so the chooser's push can be read from `stack()`.
  TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(
      Person("20000", kit().appKey()), stack());
  settle();
  auto chat = std::dynamic_pointer_cast<TVLChatViewController>(stack()->topViewController());
  ASSERT_TRUE(chat);
  auto plugin = std::make_shared<TVLCreateTribePlugin>();
  EXPECT_EQ(plugin->pluginName(), "群聊");
  EXPECT_EQ(plugin->pluginType(), 0);
  EXPECT_FALSE(plugin->pluginContentView());
  plugin->setOwner(chat);
  plugin->pluginDidClicked();
  settle();
  auto opened =
      std::dynamic_pointer_cast<TVLChoseContactsViewController>(stack()->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->currentType(), TVLChooserMode::kCreate);
}

}  // namespace
}  // namespace tribetest
