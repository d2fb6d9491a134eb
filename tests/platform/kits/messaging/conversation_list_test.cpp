/*
 * Drives the conversation list controller end to end on ScreenFixture's signed-in clients.
 * Messages go out through the fixture's send helpers, pump spins the run loop until a condition on
 * the list holds, and row() reads the rendered ConversationCell after forcing layout. ListTest
 * uses showList to host the list in a navigation controller inside a 375 by 667 window, and
 * makeTribe to build a tribe with bob in it. It keeps an optional third client in carol, which
 * TearDown drops before the fixture's own teardown. The tests cover badges, unread totals, order,
 * search, swipe delete, the empty view, muted tribes and rows kept by a kit readied while the
 * relay is stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tests/platform/kits/messaging/screen_fixture.h"
#include "tests/support/picture.h"

namespace kits::messaging {
namespace {

// An empty subclass, so showList goes through the templated factory with a type other than the
// base controller.
class ChatList : public ConversationListController {};

class ListTest : public ScreenFixture {
 protected:
  // Releases carol's client before ScreenFixture::TearDown runs; in tests that never made carol
  // the pointer is null and reset does nothing.
  void TearDown() override {
    carol.reset();
    ScreenFixture::TearDown();
  }

  // Returned together so a test holds the window, and with it the hierarchy, for as long as it
  // inspects the list.
  struct ShownList {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ChatList> list;
  };
  // Builds the list from the client's kit, wraps it in a navigation controller with an opaque bar
  // and puts it in a key window; runPending lets the work queued by showing it run before the
  // final layout, so tests can read rows as soon as it returns.
  ShownList showList(Client& client) {
    ShownList shown;
    shown.list = ConversationListController::makeControllerWithKit<ChatList>(client.kit);
    auto navigation = std::make_shared<ui::NavigationController>(shown.list);
    navigation->navigationBar()->setTranslucent(false);
    shown.list->setTitle("消息");
    shown.window = std::make_shared<ui::Window>(ui::Rect(0, 0, 375, 667));
    shown.window->setRootViewController(navigation);
    shown.window->makeKeyAndVisible();
    base::RunLoop::main().runPending();
    shown.window->layoutIfNeeded();
    return shown;
  }
  // Lays out first so the table's cells match its current data; the cast yields null when the
  // table gives no cell for that index or the cell is not a ConversationCell, which is why callers
  // check the result.
  std::shared_ptr<ConversationCell> row(const ShownList& shown, long index) {
    shown.window->layoutIfNeeded();
    return std::dynamic_pointer_cast<ConversationCell>(
        shown.list->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(index, 0)));
  }
  // Alice's tribe with bob in it.
  Tribe makeTribe() {
    // Both steps wait on their callbacks, but neither pump result is checked here; if creation
    // never yields a tribe, value_or hands addMembers and the caller a default Tribe.
    std::optional<Tribe> made;
    alice->core().tribeService()->createTribe(
        TribeDescription{"周末骑行", "", 1},
        [&](const std::optional<Tribe>& tribe, const Error&) { made = tribe; });
    pump([&] { return made.has_value(); });
    // -100 marks no reply yet: the pump waits for the callback to overwrite it with any code, and
    // whether adding bob succeeded is not checked.
    int code = -100;
    alice->core().tribeService()->addMembers(
        {TribeMember{Person("bob", "12345678"), TribeRole::kMember, "bob"}},
        made.value_or(Tribe{}).tribeId, [&](const Error& e) { code = e.code; });
    pump([&] { return code != -100; });
    return made.value_or(Tribe{});
  }

  std::unique_ptr<Client> carol;
};

// Depth-first, the root before its subviews in order; returns the first Button whose normal-state
// title equals title, or null when none does. Used to find the action button a row swipe reveals.
std::shared_ptr<ui::Button> findButton(const std::shared_ptr<ui::View>& root,
                                       const std::string& title) {
  if (auto button = std::dynamic_pointer_cast<ui::Button>(root);
      button && button->titleForState(ui::ControlStateNormal) == title) {
    return button;
  }
  for (const auto& sub : root->subviews()) {
    if (auto found = findButton(sub, title)) return found;
  }
  return nullptr;
}

TEST_F(ListTest, AnUnreadMessageShowsInTheListUntilTheScreenIsOpened) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::vector<long> totals;
  // Records every value the unread-total block reports, so the test can wait on the latest one
  // rather than on a count of calls.
  bob->kit->setUnreadCountChangedBlock([&](long n) { totals.push_back(n); });
  auto shown = showList(*bob);
  EXPECT_TRUE(shown.list->conversations().empty());
  ASSERT_EQ(sendText(*alice, *bob, "在吗？"), 0);
  ASSERT_TRUE(pump([&] { return shown.list->conversations().size() == 1; }));
  auto first = row(shown, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->badgeLabel()->isHidden());
  EXPECT_EQ(first->badgeLabel()->text(), "1");
  EXPECT_EQ(first->contentLabel()->text(), "在吗？");
  EXPECT_TRUE(first->muteMark()->isHidden());
  ASSERT_TRUE(pump([&] { return !totals.empty() && totals.back() == 1; }));

  Conversation selected;
  // The select block has run by the time tapRow returns, since the next line reads selected
  // straight away.
  shown.list->setDidSelectItemBlock([&](const Conversation& c) { selected = c; });
  ui::driving::tapRow(shown.list->tableView(), ui::IndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(selected.peerId, "alice");
  // Opening alice's screen reads her message, so the total drops back to 0 and the row's badge is
  // hidden once the list redraws.
  auto screen = show(*bob, "alice");
  ASSERT_TRUE(pump([&] { return !totals.empty() && totals.back() == 0; }));
  ASSERT_TRUE(pump([&] { return row(shown, 0)->badgeLabel()->isHidden(); }));
}

TEST_F(ListTest, NewestFirstSearchFiltersByNameAndContentAndDeleteRemovesLocally) {
  carol = makeClient("carol");
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  ASSERT_EQ(signIn(*carol), 0);
  ASSERT_EQ(sendText(*alice, *bob, "周六骑车"), 0);
  // carol writes last, so her conversation is the newest and comes first in the list.
  ASSERT_EQ(sendText(*carol, *bob, "晚上吃火锅"), 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 2; }));
  auto shown = showList(*bob);
  // Newest first; names come from the profiles ("alice" until the profile answers).
  ASSERT_TRUE(pump([&] {
    const auto& c = shown.list->conversations();
    return c.size() == 2 && c[0].peerId == "carol" && c[1].peerId == "alice" &&
           shown.list->displayName(c[1]).starts_with("alice");
  }));

  auto field = shown.list->searchField();
  // Each query with the peers it should leave: "火锅" matches carol's last message text, "ali"
  // matches alice's name, "没有" matches nothing, and the empty query brings both back newest first.
  struct Case {
    const char* query;
    std::vector<std::string> peers;
  } cases[] = {{"火锅", {"carol"}}, {"ali", {"alice"}}, {"没有", {}}, {"", {"carol", "alice"}}};
  for (const auto& c : cases) {
    field->setText("");
    // A false result from typeText is accepted only for the empty query; then nothing typed
    // reaches the list, so reload() applies the cleared field.
    ASSERT_TRUE(ui::driving::typeText(*field, c.query) || std::string(c.query).empty());
    if (std::string(c.query).empty()) shown.list->reload();
    std::vector<std::string> peers;
    for (const auto& conversation : shown.list->conversations())
      peers.push_back(conversation.peerId);
    EXPECT_EQ(peers, c.peers) << c.query;
  }

  // Swiping row 0, carol's, reveals the row's "删除" button; tapping it leaves only alice in the
  // list.
  ui::driving::swipeRowLeft(shown.list->tableView(), ui::IndexPath::indexPathForRow(0, 0));
  auto remove = findButton(shown.list->tableView(), "删除");
  ASSERT_NE(remove, nullptr);
  ui::driving::tapView(remove);
  ASSERT_EQ(shown.list->conversations().size(), 1u);
  EXPECT_EQ(shown.list->conversations()[0].peerId, "alice");
  // alice's stored conversation is still there after carol's row was removed.
  EXPECT_FALSE(
      bob->conversations().conversationById(bob->conversationWith("alice"))->peerId.empty());
}

// A conversation removed through the service by another screen leaves the list shown, though
// nothing unread went with it; the empty view comes back.
TEST_F(ListTest, AConversationRemovedElsewhereLeavesTheShownList) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  // bob writes this himself, so the conversation exists with nothing unread in it.
  ASSERT_EQ(sendText(*bob, *alice, "大家好"), 0);
  auto shown = showList(*bob);
  auto note = std::make_shared<ui::Label>();
  shown.list->setEmptyView(note);
  ASSERT_EQ(shown.list->conversations().size(), 1u);
  EXPECT_EQ(note->superview(), nullptr);
  // Removed through the service rather than through the list, which must still notice and drop the
  // row.
  bob->conversations().removeConversation(bob->conversationWith("alice"));
  ASSERT_TRUE(pump([&] { return shown.list->conversations().empty(); }));
  EXPECT_EQ(shown.list->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_NE(note->superview(), nullptr);
}

TEST_F(ListTest, RendersBadgesAMutedTribeAndTheEmptyList) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  bob->kit->setAvatarCornerRadius(4);
  auto empty = showList(*bob);
  auto note = std::make_shared<ui::Label>();
  note->setText("还没有聊天，去找朋友聊聊吧");
  note->setTextAlignment(ui::TextAlignment::Center);
  note->setTextColor(ui::Color(0.6, 0.6, 0.62));
  empty.list->setEmptyView(note);
  empty.window->layoutIfNeeded();
  EXPECT_NE(note->superview(), nullptr);
  EXPECT_TRUE(tvltest::writePicture(*empty.window, "im_conversation_list_empty.png"));

  Tribe tribe = makeTribe();
  int code = -100;
  // Mutes the tribe for bob before alice writes in it.
  bob->core().settingService()->setTribeReceiveValue(kTribeReceiveNotHeard, tribe.tribeId,
                                                     [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  auto inTribe = alice->conversations().fetchOrCreateTribeConversation(tribe);
  code = -100;
  alice->conversations().sendText(inTribe->conversationId, "周六七点西门集合", base::Value(),
                                  [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  // Sent after the tribe message, these make alice's conversation the newer one, so it takes row 0
  // and the tribe row 1.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(sendText(*alice, *bob, "第" + std::to_string(i + 1) + "条"), 0);
  // The relay may hand bob the three in more than one batch.
  ASSERT_TRUE(pump([&] {
    auto withAlice = bob->conversations().conversationById(bob->conversationWith("alice"));
    return empty.list->conversations().size() == 2 && withAlice && withAlice->unreadCount == 3;
  }));
  empty.list->reload();
  EXPECT_EQ(note->superview(), nullptr);
  ASSERT_TRUE(pump([&] {
    // Waits for the tribe row to show the tribe's name rather than reading it once.
    auto tribeRow = row(empty, 1);
    return tribeRow && tribeRow->nameLabel()->text() == "周末骑行";
  }));
  auto person = row(empty, 0);
  EXPECT_EQ(person->badgeLabel()->text(), "3");
  auto muted = row(empty, 1);
  EXPECT_FALSE(muted->muteMark()->isHidden());
  EXPECT_TRUE(tvltest::writePicture(*empty.window, "im_conversation_list.png"));
}

// A muted tribe's row follows its messages as they come, with a dot and the mute mark; heard
// again, it counts them.
TEST_F(ListTest, AMutedTribesRowFollowsItsMessagesAndCountsThemOnceHeardAgain) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  Tribe tribe = makeTribe();
  auto settings = bob->core().settingService();
  // An ASSERT failure here returns from the lambda only, not from the test, though gtest still
  // marks the test failed.
  auto setReceive = [&](int value) {
    int code = -100;
    settings->setTribeReceiveValue(value, tribe.tribeId, [&](const Error& e) { code = e.code; });
    ASSERT_TRUE(pump([&] { return code != -100; }));
    ASSERT_EQ(code, 0);
  };
  setReceive(kTribeReceiveNotHeard);
  auto inTribe = alice->conversations().fetchOrCreateTribeConversation(tribe);
  auto say = [&](const std::string& text) {
    int code = -100;
    alice->conversations().sendText(inTribe->conversationId, text, base::Value(),
                                    [&](const Error& e, const Message&) { code = e.code; });
    ASSERT_TRUE(pump([&] { return code != -100; }));
  };
  say("先到的一条");
  // Waits until bob's store has the tribe conversation, so the list starts with exactly that row.
  ASSERT_TRUE(pump([&] { return bob->conversations().conversations().size() == 1; }));
  auto shown = showList(*bob);
  ASSERT_EQ(shown.list->conversations().size(), 1u);

  // Nothing else redraws the list: the muted message alone must.
  say("静音时的新消息");
  ASSERT_TRUE(pump([&] {
    auto tribeRow = row(shown, 0);
    return tribeRow && tribeRow->contentLabel()->text() == "静音时的新消息";
  }));
  auto muted = row(shown, 0);
  EXPECT_FALSE(muted->muteMark()->isHidden());
  EXPECT_FALSE(muted->badgeLabel()->isHidden());
  // While muted, the badge is shown with empty text and the messages add nothing to the total.
  EXPECT_EQ(muted->badgeLabel()->text(), "");
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 0);

  // Heard again, the badge counts both tribe messages, including the one sent while muted, and the
  // total follows.
  setReceive(kTribeReceiveHeard);
  ASSERT_TRUE(pump([&] {
    auto tribeRow = row(shown, 0);
    return tribeRow && tribeRow->badgeLabel()->text() == "2";
  }));
  EXPECT_TRUE(row(shown, 0)->muteMark()->isHidden());
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 2);
}

// Relaunched while the relay cannot be reached, a kit readied for the person shows the rows its
// store kept with the names last shown; someone else's login, or a logout, closes them.
TEST_F(ListTest, AReadiedKitShowsTheKeptRowsWithTheirLastNamesUntilSomeoneElseOrALogout) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  Tribe tribe = makeTribe();
  auto inTribe = alice->conversations().fetchOrCreateTribeConversation(tribe);
  int code = -100;
  alice->conversations().sendText(inTribe->conversationId, "周六七点西门集合", base::Value(),
                                  [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  ASSERT_EQ(sendText(*alice, *bob, "在吗？"), 0);
  // Reads each row's name, empty for a row with no cell, and sorts them so the comparison does not
  // depend on row order.
  auto names = [&](const ShownList& shown) {
    std::vector<std::string> out;
    for (long i = 0; i < static_cast<long>(shown.list->conversations().size()); ++i) {
      auto cell = row(shown, i);
      out.push_back(cell ? cell->nameLabel()->text() : "");
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> kept = {"alice的昵称", "周末骑行"};
  {
    // Shown once while the relay runs, so the rows display these names before the relay stops; the
    // scope drops the list.
    auto shown = showList(*bob);
    ASSERT_TRUE(pump([&] { return names(shown) == kept; }));
  }
  stopRelay();

  struct Case {
    const char* closedBy;
    std::function<void(Client&)> close;
  } cases[] = {
      {"someone else's login",
       [&](Client& device) {
         device.id = "carol";
         device.password = "carol-pw";
         // With the relay stopped this sign-in fails, yet switching the device to carol still
         // closes bob's rows and tribe.
         EXPECT_NE(signIn(device), 0);
       }},
      {"a logout",
       [&](Client& device) {
         bool done = false;
         device.core().loginService()->asyncLogoutWithCompletion(
             [&](const Error&) { done = true; });
         ASSERT_TRUE(pump([&] { return done; }));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closedBy);
    // Each case starts from a new bob client that preLogin readies from its store alone; the total
    // of 2 is alice's one message plus the one in the tribe.
    bob = makeClient("bob");
    EXPECT_TRUE(bob->core().loginService()->preLogin(Person("bob", bob->kit->appKey())));
    auto shown = showList(*bob);
    EXPECT_EQ(names(shown), kept);
    EXPECT_EQ(bob->conversations().totalUnreadCount(), 2);
    c.close(*bob);
    EXPECT_TRUE(bob->conversations().conversations().empty());
    EXPECT_FALSE(bob->core().tribeService()->localTribe(tribe.tribeId));
  }
}

}  // namespace
}  // namespace kits::messaging
