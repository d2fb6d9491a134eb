// Opening conversations through the facade, the conversation screen's bar and tribe reports, and
// the chat tab: its empty states, selection and the add-contact request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/search_bar.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/shared/TVLChatListViewCell.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoViewController.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/shell/shared/TVLSupportAccount.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"

namespace chattest {
namespace {

using kits::messaging::Person;

constexpr char kAddLinkman[] = "interface=User&api=AddLinkman";
constexpr char kChatScreensPersonDetail[] = "interface=User&api=PersonDetail";

class ChatScreensTest : public ChatTest {
 protected:
  Person person(const std::string& id) { return Person(id, kit().appKey()); }
  void open(const Person& who, const std::shared_ptr<ui::NavigationController>& on) {
    TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(who, on);
    settle();
  }
  std::shared_ptr<TVLChatListViewController> chatList() {
    return std::dynamic_pointer_cast<TVLChatListViewController>(
        tab(kTVLChatTabIndex)->viewControllers().front());
  }
  std::shared_ptr<TVLChatListViewController> showChatTab() {
    tabs()->setSelectedIndex(kTVLChatTabIndex);
    settle();
    return chatList();
  }
  // Relaunches with the stored account while nothing answers at the server's or the relay's
  // address; letTheServerAnswer() points them back at the server.
  void relaunchWithNothingAnswering() {
    base::driving::simulateRelaunch();
    configure();
    auto& settings = base::Settings::shared();
    settings.set("server.address", "http://127.0.0.1:1");  // nothing listens there
    settings.set("messaging.address", "http://127.0.0.1:1/im");
    launch();
  }
  void waitUntilTheSignInFails() {
    auto login = kit().core()->loginService();
    answered([&] {
      return login->connectionStatus() == kits::messaging::ConnectionStatus::kDisconnected;
    });
  }
  // The launch's sign-in is tried again within 8 seconds.
  void letTheServerAnswer() {
    server->applyToSettings();
    clock->advance(8);
  }
  // Waits until the user's kit has `tribeId`, or no longer has it.
  void waitForTribe(const std::string& tribeId, bool held) {
    answered([&] { return kit().core()->tribeService()->localTribe(tribeId).has_value() == held; });
  }
};

TEST_F(ChatScreensTest, OpeningAPersonAgainFromTheSameStackPopsBackToItsScreen) {
  launchSignedIn();
  auto invitations = tab(kTVLInvitationTabIndex);
  open(person("30"), invitations);
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->conversation().peerId, "30");
  EXPECT_EQ(TVLChatKit::sharedInstance()->tempNavigationController(), invitations);
  EXPECT_EQ(chat->messageInputView()->plugins().size(), 3u);  // "照片", "拍摄", "群聊"
  ASSERT_TRUE(chat->backgroundImage());
  EXPECT_EQ(chat->backgroundImage()->size(), (ui::Size{1, 1}));

  size_t depth = invitations->viewControllers().size();
  invitations->pushViewController(std::make_shared<TVLOtherPersonalViewController>(), false);
  open(person("31"), invitations);
  open(person("30"), invitations);
  EXPECT_EQ(invitations->topViewController(), chat);
  EXPECT_EQ(invitations->viewControllers().size(), depth);
}

TEST_F(ChatScreensTest, TheChatTabPushesItsOwnScreenForAConversationOpenElsewhere) {
  launchSignedIn();
  Peer& lin = peer("30");
  write(lin, "在吗");
  open(person("30"), tab(kTVLInvitationTabIndex));
  auto onInvitations = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(onInvitations);

  auto list = showChatTab();
  ASSERT_EQ(list->conversations().size(), 1u);
  // Each pick of a one-to-one conversation records the partner as a contact.
  int added = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLAddContactsSuccessNotification, nullptr, [&](const base::Notification& n) {
        EXPECT_EQ(n.object(), nullptr);
        ++added;
      });
  ui::driving::tapRow(list->tableView(), {0, 0});
  settle();
  auto onChatTab = top<TVLChatViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(onChatTab);
  EXPECT_NE(onChatTab, onInvitations);
  EXPECT_EQ(onChatTab->conversation().peerId, "30");
  EXPECT_EQ(top<TVLChatViewController>(kTVLInvitationTabIndex), onInvitations);
  EXPECT_EQ(TVLChatKit::sharedInstance()->tempNavigationController(), tab(kTVLChatTabIndex));

  answered([&] { return added == 1; });
  EXPECT_EQ(list->currentPersonId(), "30");
  EXPECT_EQ(server->requests(kAddLinkman)[0].form,
            (std::map<std::string, std::string>{{"userID", kOwnID}, {"contactID", "30"}}));
  tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
  settle();
  ui::driving::tapRow(list->tableView(), {0, 0});
  answered([&] { return added == 2; });
  EXPECT_EQ(server->requestCount(kAddLinkman), 2u);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(ChatScreensTest, PickingATribeConversationOpensItWithoutAContactRequest) {
  launchSignedIn();
  auto tribe = createTribe(*kit().core()->tribeService(), "周末登山", {});
  ASSERT_TRUE(tribe);
  auto list = showChatTab();
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*tribe,
                                                                        tab(kTVLChatTabIndex));
  settle();
  tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
  settle();
  // Opening the tribe made its conversation, which the list reads again.
  answered([&] { return !kit().core()->conversationService()->conversations().empty(); });
  list->reload();
  ASSERT_EQ(list->conversations().size(), 1u);
  ui::driving::tapRow(list->tableView(), {0, 0});
  settle();
  auto chat = top<TVLChatViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(chat);
  ASSERT_TRUE(chat->tribe());
  EXPECT_EQ(chat->tribe()->tribeId, tribe->tribeId);
  // A request would be listed from the moment it was sent.
  EXPECT_FALSE(list->addContactAPIManager()->isLoading());
  EXPECT_EQ(server->requestCount(kAddLinkman), 0u);

  // Its right button opens the tribe's information.
  ui::driving::tapView(chat->rightButton());
  settle();
  auto info = top<TVLTribeInfoViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->tribe().tribeId, tribe->tribeId);
}

TEST_F(ChatScreensTest, TheChatTabShowsATribesNameAsTheRelayHoldsIt) {
  launchSignedIn();
  Peer& zhou = peer("20003");
  auto tribe = createTribe(*kit().core()->tribeService(), "周末登山", {zhou.id});
  ASSERT_TRUE(tribe);
  auto list = showChatTab();
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*tribe,
                                                                        tab(kTVLChatTabIndex));
  settle();
  tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
  settle();
  answered([&] { return !kit().core()->conversationService()->conversations().empty(); });
  list->reload();
  ASSERT_EQ(list->conversations().size(), 1u);
  const kits::messaging::Conversation row = list->conversations()[0];
  answered([&] { return list->displayName(row) == "周末登山"; });

  // Renamed in the tribe's information, opened from the tab.
  ui::driving::tapRow(list->tableView(), {0, 0});
  settle();
  auto chat = top<TVLChatViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(chat);
  ui::driving::tapView(chat->rightButton());
  settle();
  auto info = top<TVLTribeInfoViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(info);
  info->updateTribeName("周六登山");
  answered([&] { return info->tribe().name == "周六登山"; });
  // Back in the conversation: its title, and the information it opens again, have the new name.
  tab(kTVLChatTabIndex)->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(chat->title(), "周六登山");
  ui::driving::tapView(chat->rightButton());
  settle();
  info = top<TVLTribeInfoViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->tribe().name, "周六登山");
  tab(kTVLChatTabIndex)->popToRootViewControllerAnimated(false);
  settle();
  answered([&] { return list->displayName(row) == "周六登山"; });

  // Renamed by another member while the tab shows, then after signing out and in.
  finish([&](auto done) { zhou.tribes().modifyName("周日登山", "", tribe->tribeId, done); });
  answered([&] {
    auto kept = kit().core()->tribeService()->localTribe(tribe->tribeId);
    return kept && kept->name == "周日登山";
  });
  list->reload();
  answered([&] { return list->displayName(row) == "周日登山"; });
  auto login = kit().core()->loginService();
  bool out = false;
  login->asyncLogoutWithCompletion([&](const kits::Error&) { out = true; });
  answered([&] { return out; });
  bool in = false;
  login->asyncLoginWithCompletion([&](const kits::Error&) { in = true; });
  answered([&] { return in && login->isCurrentLogined(); });
  list->reload();
  EXPECT_EQ(list->displayName(row), "周日登山");
}

TEST_F(ChatScreensTest, NothingOpensForATribeTheKitDoesNotHold) {
  launchSignedIn();
  auto invitations = tab(kTVLInvitationTabIndex);
  size_t depth = invitations->viewControllers().size();
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe({"999", "gone", "", ""},
                                                                        invitations);
  settle();
  EXPECT_EQ(invitations->viewControllers().size(), depth);
}

TEST_F(ChatScreensTest, TheBarShowsOnAppearAndHidesWhenCovered) {
  launchSignedIn();
  auto invitations = tab(kTVLInvitationTabIndex);
  open(person("30"), invitations);
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  EXPECT_FALSE(invitations->isNavigationBarHidden());
  std::shared_ptr<ui::NavigationBar> bar = invitations->navigationBar();
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(bar->barTintColor(), ui::Color::colorWithRed(40 / 255.0, 40 / 255.0, 40 / 255.0, 1));
  const auto& left = chat->navigationItem()->leftBarButtonItems();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0]->isSpace());
  EXPECT_EQ(left[1]->customView(), chat->backButton());
  writePNG("chat_person.png");

  // The right button opens the other user's page, which draws its own bar.
  ui::driving::tapView(chat->rightButton());
  settle();
  auto personal = top<TVLOtherPersonalViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(personal);
  EXPECT_EQ(personal->userID(), "30");
  EXPECT_TRUE(invitations->isNavigationBarHidden());

  invitations->popViewControllerAnimated(false);
  settle();
  EXPECT_FALSE(invitations->isNavigationBarHidden());
  ui::driving::tapView(chat->backButton());
  settle();
  EXPECT_NE(invitations->topViewController(), chat);
}

TEST_F(ChatScreensTest, TheFeedbackConversationHasOnlyTheBackButton) {
  launchSignedIn();
  open(person(kTVLSupportPersonId), tab(kTVLInvitationTabIndex));
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->backButton());
  EXPECT_FALSE(chat->rightButton());
  EXPECT_TRUE(chat->navigationItem()->rightBarButtonItems().empty());
  writePNG("chat_feedback.png");
}

TEST_F(ChatScreensTest, ATribeScreenClosesOnlyForItsOwnTribe) {
  launchSignedIn();
  Peer& lin = peer("30");
  Peer& wang = peer("31");
  // Tribes of someone else, with the user in them.
  auto hiking = createTribe(lin.tribes(), "周末登山", {kOwnIm, "31"});
  auto reading = createTribe(lin.tribes(), "读书会", {kOwnIm});
  ASSERT_TRUE(hiking && reading);
  waitForTribe(hiking->tribeId, true);
  waitForTribe(reading->tribeId, true);
  auto invitations = tab(kTVLInvitationTabIndex);
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*hiking, invitations);
  settle();
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);

  // Another tribe dissolved, another member gone: the screen stays.
  finish([&](auto done) { lin.tribes().dissolve(reading->tribeId, done); });
  waitForTribe(reading->tribeId, false);
  finish([&](auto done) { wang.tribes().exit(hiking->tribeId, done); });
  auto& mine = *kit().core()->tribeService();
  answered([&] {
    return !mine.localMember(hiking->tribeId, kits::messaging::Person("31", "")).has_value();
  });
  EXPECT_EQ(invitations->topViewController(), chat);

  finish([&](auto done) { lin.tribes().dissolve(hiking->tribeId, done); });
  answered([&] { return invitations->topViewController() != chat; });

  // The user leaving a tribe closes its screen too.
  auto walks = createTribe(lin.tribes(), "散步", {kOwnIm});
  ASSERT_TRUE(walks);
  waitForTribe(walks->tribeId, true);
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*walks, invitations);
  settle();
  chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  finish([&](auto done) { mine.exit(walks->tribeId, done); });
  answered([&] { return invitations->topViewController() != chat; });
}

TEST_F(ChatScreensTest, ATribeScreenClosesWhenTheUserIsExpelledNotAnotherMember) {
  launchSignedIn();
  Peer& lin = peer("30");
  Peer& wang = peer("31");
  auto& mine = *kit().core()->tribeService();
  auto invitations = tab(kTVLInvitationTabIndex);
  // The user's own tribe: expelling a member leaves the user's screen open.
  auto own = createTribe(mine, "周末登山", {lin.id, wang.id});
  ASSERT_TRUE(own);
  waitForTribe(own->tribeId, true);
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*own, invitations);
  settle();
  auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  finish([&](auto done) { mine.expel(Person(wang.id, kit().appKey()), own->tribeId, done); });
  answered([&] { return !mine.localMember(own->tribeId, Person(wang.id, "")).has_value(); });
  EXPECT_EQ(invitations->topViewController(), chat);

  // Someone else's tribe: the user expelled closes it.
  auto theirs = createTribe(lin.tribes(), "读书会", {kOwnIm, wang.id});
  ASSERT_TRUE(theirs);
  waitForTribe(theirs->tribeId, true);
  TVLChatKit::sharedInstance()->openConversationViewControllerWithTribe(*theirs, invitations);
  settle();
  chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
  ASSERT_TRUE(chat);
  finish([&](auto done) {
    lin.tribes().expel(Person(kOwnIm, kit().appKey()), theirs->tribeId, done);
  });
  answered([&] { return invitations->topViewController() != chat; });
}

TEST_F(ChatScreensTest, TheChatTabEmptyStateFollowsTheSignInState) {
  struct Case {
    long long status;  // -1: nobody signed in
    const char* message;
    const char* button;  // null: hidden
  };
  const Case cases[] = {{-1, "清风徐来，水波不兴", "点击登录"},
                        {2, "清风徐来，水波不兴", "点击激活"},
                        {0, "清风徐来，水波不兴", "点击激活"},
                        {1, "抱歉，没有找到任何资源", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    freshHome();
    if (c.status >= 0) {
      // The profile asked for after the sign-in keeps the status.
      server->setAnswer(kChatScreensPersonDetail,
                        devserver::Answer::json(
                            {{"code", 200}, {"msg", ""}, {"data", {{"accountStatus", c.status}}}}));
      server->clearRequests();
      launchSignedIn(c.status);
      answered([&] { return server->requestCount(kChatScreensPersonDetail) == 1; });
      answered([] { return !TVLChatKit::sharedInstance()->personalAPIManager()->isLoading(); });
    } else {
      launch();
    }
    auto list = showChatTab();
    for (int round = 0; round < 2; ++round) {
      // The same state once more after a sign-in change: a new view, the same table.
      std::shared_ptr<TVLNullView> empty = list->nullView();
      ASSERT_TRUE(empty);
      EXPECT_EQ(list->emptyView(), empty);
      // Where the tab put it, below its bar and above the tab bar: the kit's list does not move it.
      EXPECT_EQ(empty->frame(), ui::Rect(0, 64, 375, 441));
      EXPECT_EQ(empty->imageName(), "noLoggingTip");
      EXPECT_EQ(empty->titleString(), c.message);
      EXPECT_EQ(empty->isShowBtn(), c.button != nullptr);
      if (c.button) {
        EXPECT_EQ(empty->senderTitle(), c.button);
      }
      base::NotificationCenter::defaultCenter().postNotificationName(
          KTVLLoginStatusChangeNotification);
      EXPECT_NE(list->nullView(), empty);
    }
    EXPECT_EQ(list->tableView()->contentOffset().y, list->searchBar()->frame().height());
    writePNG("chat_tab_empty_" + std::to_string(c.status + 1) + ".png");
    if (!c.button) continue;
    ui::driving::tapView(list->nullView()->loginBtn());
    settle();
    auto presented = list->presentedViewController();
    ASSERT_TRUE(presented);
    if (c.status < 0) {
      auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(presented);
      ASSERT_TRUE(navigation);
      EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(navigation->topViewController()));
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(presented));
    }
    list->dismissViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ChatScreensTest, TheChatTabListsConversationsWithTheirUnreadCounts) {
  launchSignedIn();
  Peer& lin = peer("30");
  Peer& wang = peer("31");
  write(lin, "周末一起去爬山吗？");
  write(wang, "明天见");
  write(wang, "别迟到");
  auto list = showChatTab();
  answered([&] { return list->conversations().size() == 2; });
  EXPECT_EQ(list->emptyView()->superview(), nullptr);
  writePNG("chat_tab_conversations.png");
}

// Started while neither the server nor its relay can be reached, the chat tab shows at once the
// conversations kept on the device with the names and pictures last shown; once the relay
// answers, what came meanwhile joins them.
TEST_F(ChatScreensTest, TheChatTabShowsTheKeptConversationsOfflineAndWhatCameOnceTheRelayAnswers) {
  restartWithKnownPeople();
  launchSignedIn();
  auto conversations = kit().core()->conversationService();
  auto tribe = createTribe(*kit().core()->tribeService(), "周末登山", {});
  ASSERT_TRUE(tribe);
  for (const auto& chat : {conversations->fetchOrCreatePersonConversation(person("10002")),
                           conversations->fetchOrCreateTribeConversation(*tribe)}) {
    ASSERT_TRUE(chat);
    bool sent = false;
    conversations->sendText(
        chat->conversationId, "周六见", base::Value(),
        [&](const kits::Error&, const kits::messaging::Message&) { sent = true; });
    answered([&] { return sent; });
  }
  // Each row's name and whether it shows a picture, by name.
  using Row = std::pair<std::string, bool>;
  auto rows = [&] {
    auto list = chatList();
    delegate->window()->layoutIfNeeded();
    std::vector<Row> shown;
    for (long i = 0; i < static_cast<long>(list->conversations().size()); ++i) {
      auto cell = std::dynamic_pointer_cast<kits::messaging::ConversationCell>(
          list->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(i, 0)));
      if (!cell) return std::vector<Row>{};
      shown.emplace_back(cell->nameLabel()->text(), cell->avatarView()->image() != nullptr);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
  };
  const std::vector<Row> kept = {{"周末登山", true}, {"陈子默", true}};
  showChatTab();
  answered([&] { return rows() == kept; });

  relaunchWithNothingAnswering();
  auto list = showChatTab();
  EXPECT_EQ(rows(), kept);
  EXPECT_EQ(list->emptyView()->superview(), nullptr);
  writePNG("chat_tab_offline.png");
  waitUntilTheSignInFails();
  EXPECT_EQ(rows(), kept);

  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("10003", kOwnIm, false, {{"type", "text"}, {"text", "在吗"}})
                .code,
            0);
  letTheServerAnswer();
  answered([&] {
    return rows() == std::vector<Row>{{"周末登山", true}, {"王思远", true}, {"陈子默", true}};
  });
}

// Started while neither the server nor its relay can be reached, a kept conversation opens with
// its messages under the name and picture last shown; a message written meanwhile waits as it
// does while the relay is away, and once the relay answers it goes and what came shows.
TEST_F(ChatScreensTest, AKeptConversationOpensOfflineWithItsMessagesAndNameAndFollowsTheRelay) {
  restartWithKnownPeople();
  launchSignedIn();
  auto post = [&](const std::string& text) {
    ASSERT_EQ(server->messagingRelay()
                  .postSystemMessage("10002", kOwnIm, false, {{"type", "text"}, {"text", text}})
                  .code,
              0);
  };
  post("周六见");
  auto list = showChatTab();
  answered([&] {
    auto kept = kit().core()->contactService()->storedProfile(person("10002"));
    return kept && kept->displayName == "陈子默" && !kept->avatarImage.empty();
  });

  relaunchWithNothingAnswering();
  list = showChatTab();
  ASSERT_EQ(list->conversations().size(), 1u);
  ui::driving::tapRow(list->tableView(), {0, 0});
  settle();
  auto chat = top<TVLChatViewController>(kTVLChatTabIndex);
  ASSERT_TRUE(chat);
  using Shown = std::pair<std::string, kits::messaging::MessageStatus>;
  auto shown = [&] {
    std::vector<Shown> out;
    for (const auto& m : chat->messages()) out.emplace_back(m.body.text, m.status);
    return out;
  };
  using kits::messaging::MessageStatus;
  EXPECT_EQ(chat->title(), "陈子默");
  ASSERT_EQ(shown(), (std::vector<Shown>{{"周六见", MessageStatus::kReceived}}));
  auto cell = chat->cellForMessage(chat->messages().front().messageId);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->avatarView()->image());
  writePNG("conversation_offline.png");
  waitUntilTheSignInFails();
  chat->sendText("到了");
  settle();
  EXPECT_EQ(chat->title(), "陈子默");
  EXPECT_EQ(shown(), (std::vector<Shown>{{"周六见", MessageStatus::kReceived},
                                         {"到了", MessageStatus::kSending}}));

  post("几点？");
  letTheServerAnswer();
  answered([&] {
    return shown() == std::vector<Shown>{{"周六见", MessageStatus::kReceived},
                                         {"到了", MessageStatus::kSent},
                                         {"几点？", MessageStatus::kReceived}};
  });
  EXPECT_EQ(chat->title(), "陈子默");
}

// Before the sign-in, "删除" on a kept conversation takes its row and its messages off the device:
// they stay gone once the relay answers and the sign-in is made, and after a relaunch.
TEST_F(ChatScreensTest, AKeptConversationDeletedBeforeTheSignInStaysGone) {
  restartWithKnownPeople();
  launchSignedIn();
  for (const char* from : {"10002", "10003"}) {
    ASSERT_EQ(server->messagingRelay()
                  .postSystemMessage(from, kOwnIm, false, {{"type", "text"}, {"text", "周六见"}})
                  .code,
              0);
  }
  auto conversations = [&] {
    std::vector<std::string> ids;
    for (const auto& c : kit().core()->conversationService()->conversations()) {
      ids.push_back(c.conversationId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  answered([&] { return conversations().size() == 2; });

  relaunchWithNothingAnswering();
  auto list = showChatTab();
  ASSERT_EQ(list->conversations().size(), 2u);
  long row = list->conversations()[0].peerId == "10002" ? 0 : 1;
  ui::driving::swipeRowLeft(list->tableView(), ui::IndexPath::indexPathForRow(row, 0));
  auto buttons = list->tableView()->revealedActionButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->titleForState(ui::ControlStateNormal), "删除");
  ui::driving::tapView(buttons[0]);
  settle();
  auto expectGone = [&] {
    auto shown = chatList()->conversations();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].peerId, "10003");
    EXPECT_EQ(conversations(), std::vector<std::string>{"p:10003"});
    EXPECT_TRUE(kit().core()->conversationService()->latestMessages("p:10002", 10).empty());
  };
  expectGone();

  letTheServerAnswer();
  answered([&] { return kit().core()->loginService()->isCurrentLogined(); });
  settle();
  expectGone();

  relaunchSignedIn();
  showChatTab();
  expectGone();
}

// The facade's own list: a person's profile answering after the row went to a tribe leaves the
// tribe's name in it.
TEST_F(ChatScreensTest, AFacadeRowReusedForATribeKeepsTheTribesNameWhenALateProfileComes) {
  launchSignedIn();
  Peer& lin = peer("30");
  auto tribe = createTribe(*kit().core()->tribeService(), "周末登山", {});
  ASSERT_TRUE(tribe);
  auto conversations = kit().core()->conversationService();
  auto tribeChat = conversations->fetchOrCreateTribeConversation(*tribe);
  ASSERT_TRUE(tribeChat);
  bool sent = false;
  conversations->sendText(
      tribeChat->conversationId, "大家好", base::Value(),
      [&](const kits::Error&, const kits::messaging::Message&) { sent = true; });
  answered([&] { return sent; });
  write(lin, "在吗");  // the newest: the first row
  // lin's profile is cached: its answers still come on a later turn, as a late one does.
  auto profiles = kit().core()->contactService();
  bool cached = false;
  profiles->fetchProfile(person("30"), 3600, nullptr, [&](bool, const auto&) { cached = true; });
  answered([&] { return cached; });

  auto list =
      TVLChatKit::sharedInstance()->makeConversationListControllerWithSelectItemBlock(nullptr);
  // Room for one row: the row that shows lin is the one the tribe gets.
  auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 375, 60));
  window->setRootViewController(list);
  window->makeKeyAndVisible();
  auto laidOut = [&] {
    window->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLChatListViewCell>(
        list->tableView()->cellForRowAtIndexPath({0, 0}));
  };
  list->reload();
  ASSERT_EQ(list->conversations().size(), 2u);
  ASSERT_EQ(list->conversations()[0].kind, kits::messaging::ConversationKind::kPerson);
  auto row = laidOut();
  ASSERT_TRUE(row);
  // In the same turn the filter leaves only the tribe, in the same row.
  ui::driving::beginEditing(*list->searchField());
  ui::driving::pasteText(*list->searchField(), "周末登山");
  ASSERT_EQ(list->conversations().size(), 1u);
  ASSERT_EQ(laidOut(), row);
  EXPECT_EQ(row->userNameLabel()->text(), "周末登山");
  // Once lin's answer has come (answers come in order), the row still shows the tribe.
  bool again = false;
  profiles->fetchProfile(person("30"), 3600, nullptr, [&](bool, const auto&) { again = true; });
  answered([&] { return again; });
  EXPECT_EQ(row->userNameLabel()->text(), "周末登山");
}

}  // namespace
}  // namespace chattest
