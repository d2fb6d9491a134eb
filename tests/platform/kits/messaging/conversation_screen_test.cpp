/*
 * Exercises the conversation screen through ScreenFixture: show and showConversation open a screen
 * inside a navigation controller, cell finds a message's MessageCell, sendFrom pairs a sent
 * message with its error code, and pump spins the run loop until a condition holds. Tests cover
 * subclassing, opening screens, tribe titles following renames, sending, failing and resending,
 * and taps reaching the kit's blocks. They also cover link detection, long-press menus, view-model
 * and bubble hooks, loading earlier messages by pull and wheel, and keeping the list's end in
 * sight. Where timing matters, a manual clock makes long presses, animations and wheel spins
 * advance only when the test advances it.
 */
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/long_text_label.h"
#include "platform/ui/drawing/image.h"
#include "tests/platform/kits/messaging/screen_fixture.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"

namespace kits::messaging {
namespace {

using ScreenTest = ScreenFixture;

// A failed outgoing row shows `reason` under its bubble, ending at the bubble's right edge.
void expectReasonUnderBubble(const MessageCell& row, const std::string& reason) {
  // Checks that the label is visible with the given text, its top is at or below the bubble's
  // bottom, its right edge equals the bubble's, and its left edge has not run past the row's left
  // side.
  const auto& label = row.failureReasonLabel();
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), reason);
  EXPECT_GE(label->frame().minY(), row.bubble()->frame().maxY());
  EXPECT_DOUBLE_EQ(label->frame().maxX(), row.bubble()->frame().maxX());
  EXPECT_GE(label->frame().minX(), 0);
}

TEST_F(ScreenTest, TheSubclassIsMadeAndTellsItselfApart) {
  // AppScreen is the fixture's subclass; a single load after loadViewIfNeeded shows the factory
  // built that type and loaded it once.
  auto screen = ConversationViewController::makeControllerWithKit<AppScreen>(
      alice->kit, Conversation{"p:bob", ConversationKind::kPerson, "bob"});
  screen->loadViewIfNeeded();
  EXPECT_EQ(screen->loads, 1);
  EXPECT_EQ(screen->kit(), alice->kit);
  EXPECT_EQ(screen->conversation().peerId, "bob");
  // Tells kit screens, subclasses included, apart from any other view controller.
  EXPECT_TRUE(ConversationViewController::isKitConversationScreen(screen.get()));
  ui::ViewController plain;
  EXPECT_FALSE(ConversationViewController::isKitConversationScreen(&plain));
  // Without a kit the screen still shows, empty.
  auto bare = ConversationViewController::makeControllerWithKit(nullptr, Conversation{});
  bare->loadViewIfNeeded();
  EXPECT_TRUE(bare->messages().empty());
}

TEST_F(ScreenTest, OpeningPopsBackToAnOpenScreenOfTheConversationOrPushesOne) {
  ASSERT_EQ(signIn(*alice), 0);
  auto shown = show(*alice, "bob");
  auto withCarol =
      alice->conversations().fetchOrCreatePersonConversation(Person("carol", "12345678"));
  // carol's screen is not on the stack, so it is pushed, making two.
  auto carol = ConversationViewController::openConversation<AppScreen>(shown.navigation, alice->kit,
                                                                       *withCarol, false);
  EXPECT_EQ(shown.navigation->viewControllers().size(), 2u);
  // bob's screen is already open, so the same object comes back and the stack pops back to it,
  // dropping carol's.
  auto again = ConversationViewController::openConversation<AppScreen>(
      shown.navigation, alice->kit, shown.screen->conversation(), false);
  EXPECT_EQ(again, shown.screen);
  EXPECT_EQ(shown.navigation->viewControllers().size(), 1u);
  EXPECT_NE(carol, shown.screen);
}

// A tribe conversation's title follows the tribe's name while the screen is open, whoever
// renamed it; another tribe's rename leaves it alone.
TEST_F(ScreenTest, ATribesTitleFollowsARenameByAnyMember) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto tribes = alice->core().tribeService();
  // Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
  // returning void, and this lambda returns the tribe.
  auto make = [&](const std::string& name) {
    std::optional<Tribe> made;
    tribes->createTribe(TribeDescription{name, "", 1},
                        [&](const std::optional<Tribe>& tribe, const Error&) { made = tribe; });
    EXPECT_TRUE(pump([&] { return made.has_value(); }));
    int code = -100;
    tribes->addMembers({TribeMember{Person("bob", "12345678"), TribeRole::kMember, "bob"}},
                       made.value_or(Tribe{}).tribeId, [&](const Error& e) { code = e.code; });
    EXPECT_TRUE(pump([&] { return code != -100; }));
    return made.value_or(Tribe{});
  };
  Tribe riding = make("周末骑行");
  Tribe running = make("夜跑");
  // Waits for bob's device to know both tribes, so the later rename of the other one can be seen
  // there.
  ASSERT_TRUE(pump([&] { return bob->core().tribeService()->localTribeCount() == 2; }));
  // The rename's answer, once it came.
  auto rename = [](TribeService& service, const Tribe& tribe, const std::string& name) {
    // The answer lives in a shared optional captured by value, so the callback stays valid after
    // rename returns and the pump can tell no answer yet from any answer with has_value.
    auto code = std::make_shared<std::optional<int>>();
    service.modifyName(name, "", tribe.tribeId, [code](const Error& e) { *code = e.code; });
    return code;
  };
  auto conversation = bob->conversations().fetchOrCreateTribeConversation(riding);
  ASSERT_TRUE(conversation);
  auto shown = showConversation(*bob, *conversation);
  ASSERT_TRUE(pump([&] { return shown.screen->title() == "周末骑行"; }));

  // By the owner, heard through the relay.
  auto byOwner = rename(*tribes, riding, "周六骑行");
  ASSERT_TRUE(pump([&] { return shown.screen->title() == "周六骑行"; }));
  EXPECT_EQ(*byOwner, 0);
  // By the member on this device.
  auto byMember = rename(*bob->core().tribeService(), riding, "周日骑行");
  ASSERT_TRUE(pump([&] { return byMember->has_value() && shown.screen->title() == "周日骑行"; }));
  // Another tribe's rename, seen on this device, changes nothing.
  auto other = rename(*tribes, running, "晨跑");
  // Waits until bob's store holds the other tribe's new name; the runPending after it flushes any
  // title update that change could queue before the title is checked.
  ASSERT_TRUE(pump([&] {
    auto kept = bob->core().tribeService()->localTribe(running.tribeId);
    return other->has_value() && kept && kept->name == "晨跑";
  }));
  base::RunLoop::main().runPending();
  EXPECT_EQ(shown.screen->title(), "周日骑行");
}

TEST_F(ScreenTest, ASentTextGoesFromSendingToSentAndTheOpenScreenReadsItAtOnce) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto mine = show(*alice, "bob");
  auto theirs = show(*bob, "alice");

  bool done = false;
  // sendText lists the message before any reply, so it is already there in the sending state.
  mine.screen->sendText("周六一起去骑车吗？", [&](const Error&, const Message&) { done = true; });
  ASSERT_EQ(mine.screen->messages().size(), 1u);
  // A copy, since the entry in messages() changes status later.
  const Message queued = mine.screen->messages()[0];
  EXPECT_EQ(queued.status, MessageStatus::kSending);
  auto row = cell(mine, queued.messageId);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->sendingIndicator()->isHidden());
  EXPECT_TRUE(row->failedButton()->isHidden());
  // Outgoing on the right, the avatar at the edge.
  EXPECT_GT(row->bubble()->frame().minX(), 375 / 3.0);
  // 375 / 3.0 is 125 points: the outgoing bubble starts right of the screen's first third, and the
  // avatar lies beyond its right edge.
  EXPECT_GT(row->avatarView()->frame().minX(), row->bubble()->frame().maxX());

  ASSERT_TRUE(pump([&] { return done; }));
  EXPECT_EQ(mine.screen->messages()[0].status, MessageStatus::kSent);
  EXPECT_TRUE(cell(mine, queued.messageId)->sendingIndicator()->isHidden());

  ASSERT_TRUE(pump([&] { return theirs.screen->messages().size() == 1; }));
  auto got = cell(theirs, theirs.screen->messages()[0].messageId);
  ASSERT_NE(got, nullptr);
  // Mirrors the outgoing check: an incoming bubble ends left of 250 points, two thirds of 375.
  EXPECT_LT(got->bubble()->frame().maxX(), 375 * 2 / 3.0);  // incoming on the left
  EXPECT_EQ(got->bubble()->viewModel()->bubbleStyle(), kBubbleStyleIncoming);
  // bob's screen for alice is open, so the arriving message is read at once and adds nothing to
  // the unread counts.
  EXPECT_EQ(bob->conversations().conversationById(bob->conversationWith("alice"))->unreadCount, 0);
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 0);
}

// Readied for bob while the relay cannot be reached, his screen shows the messages and the name
// his device kept; a line written meanwhile waits as it does while the relay is away, and once he
// is signed in it goes, what came meanwhile shows and the title follows the newer name.
TEST_F(ScreenTest, BeforeTheSignInAScreenShowsWhatTheDeviceKeptThenFollowsTheRelay) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  ASSERT_EQ(sendText(*alice, *bob, "在吗？"), 0);
  {
    // Shown while both are online so bob's device keeps alice's nickname and the message; the
    // scope drops the screen before the relay stops.
    auto shown = show(*bob, "alice");
    ASSERT_TRUE(pump([&] {
      return shown.screen->title() == "alice的昵称" && shown.screen->messages().size() == 1;
    }));
  }
  stopRelay();
  // A new bob client, readied by preLogin without signing in, has only what its store kept: one
  // conversation.
  bob = makeClient("bob");
  ASSERT_TRUE(bob->core().loginService()->preLogin(Person("bob", bob->kit->appKey())));
  auto kept = bob->conversations().conversations();
  ASSERT_EQ(kept.size(), 1u);
  auto shown = showConversation(*bob, kept.front());
  using Shown = std::pair<std::string, MessageStatus>;
  // Pairs each listed message's text with its status, the form the expectations below compare.
  auto texts = [&] {
    std::vector<Shown> out;
    for (const auto& m : shown.screen->messages()) out.emplace_back(m.body.text, m.status);
    return out;
  };
  EXPECT_EQ(shown.screen->title(), "alice的昵称");
  EXPECT_EQ(texts(), (std::vector<Shown>{{"在吗？", MessageStatus::kReceived}}));
  int sent = -100;
  // Written while signed out, the line is listed at once as sending and its callback has not run,
  // so sent stays at -100.
  shown.screen->sendText("在", [&](const Error& e, const Message&) { sent = e.code; });
  EXPECT_EQ(texts(), (std::vector<Shown>{{"在吗？", MessageStatus::kReceived},
                                         {"在", MessageStatus::kSending}}));
  base::RunLoop::main().runPending();  // the profile's answer: none while signed out
  EXPECT_EQ(shown.screen->title(), "alice的昵称");
  EXPECT_EQ(sent, -100);

  // The relay comes back on the fixture's port; a new alice whose login info gives the nickname
  // "艾丽" signs in and writes, and only then does bob sign in.
  startRelay(port);
  alice = makeClient("alice");
  alice->core().loginService()->setFetchLoginInfoBlock([](LoginService::LoginInfoReply reply) {
    reply(LoginInfo{true, "alice", "alice-pw", "艾丽"});
  });
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(sendText(*alice, *bob, "在哪？"), 0);
  ASSERT_EQ(signIn(*bob), 0);
  // Once bob is online his waiting line goes out, alice's newer message lands after it, and the
  // title switches to the new nickname.
  ASSERT_TRUE(pump([&] {
    return sent == 0 && shown.screen->title() == "艾丽" &&
           texts() == std::vector<Shown>{{"在吗？", MessageStatus::kReceived},
                                         {"在", MessageStatus::kSent},
                                         {"在哪？", MessageStatus::kReceived}};
  }));
}

TEST_F(ScreenTest, AFailedSendShowsItsMarkAndResendsOnTap) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::vector<std::string> notices;
  // Collects each notice the kit raises, to check that the failed send raises exactly one.
  alice->kit->setNoticeBlock(
      [&](const ScreenPtr& screen, const std::string& text) { notices.push_back(text); });
  int code = -100;
  // bob blacklists alice, so the relay refuses her next message to him.
  bob->core().contactService()->addToBlacklist(Person("alice", "12345678"),
                                               [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  auto mine = show(*alice, "bob");

  auto [refused, error] = sendFrom(mine, "在吗");
  EXPECT_EQ(error, kServiceErrorBlacklisted);
  EXPECT_EQ(notices, std::vector<std::string>{"消息发送失败"});
  auto row = cell(mine, refused.messageId);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->failedButton()->isHidden());
  EXPECT_TRUE(row->sendingIndicator()->isHidden());
  expectReasonUnderBubble(*row, "对方已拒收你的消息");

  code = -100;
  bob->core().contactService()->removeFromBlacklist(Person("alice", "12345678"),
                                                    [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  // Tapping the failed mark resends the same message: it goes back to sending and the reason under
  // its bubble is hidden at once.
  ui::driving::tapView(row->failedButton());
  EXPECT_EQ(mine.screen->messages()[0].status, MessageStatus::kSending);
  EXPECT_TRUE(cell(mine, refused.messageId)->failureReasonLabel()->isHidden());
  ASSERT_TRUE(pump([&] { return mine.screen->messages()[0].status == MessageStatus::kSent; }));
  // Still one message after the resend, so the retry reuses the failed entry instead of adding a
  // new one.
  EXPECT_EQ(mine.screen->messages().size(), 1u);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  EXPECT_TRUE(cell(mine, refused.messageId)->failureReasonLabel()->isHidden());
}

// The relay answered 503 on every try: its fault, not the network's, and said so.
TEST_F(ScreenTest, ASendTheRelayCannotStoreFailsAfterItsTriesWithoutBlamingTheNetwork) {
  ASSERT_EQ(signIn(*alice), 0);
  auto mine = show(*alice, "bob");
  // Makes the relay fail its next three store writes, which this send's tries are expected to use
  // up.
  ASSERT_TRUE(server->messagingRelay().failNextStoreWrites(3));
  auto [refused, error] = sendFrom(mine, "存不下");
  // The error is the relay's unavailable code, and the row shows the general send-failure text
  // rather than a network reason.
  EXPECT_EQ(error, kServiceErrorUnavailable);
  auto row = cell(mine, refused.messageId);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->failedButton()->isHidden());
  expectReasonUnderBubble(*row, "消息发送失败");
}

TEST_F(ScreenTest, AMessageOverTheRelaysSizeLimitSaysSoUnderItsBubble) {
  ASSERT_EQ(signIn(*alice), 0);
  auto mine = show(*alice, "bob");
  auto [fits, fitsError] = sendFrom(mine, "短的");
  ASSERT_EQ(fitsError, 0);
  EXPECT_TRUE(cell(mine, fits.messageId)->failureReasonLabel()->isHidden());
  // 70 * 1024 = 71680 characters of x, over the relay's limit, while the short message above goes
  // through.
  auto [large, error] = sendFrom(mine, std::string(70 * 1024, 'x'));
  EXPECT_EQ(error, kServiceErrorTooLarge);
  auto row = cell(mine, large.messageId);
  ASSERT_NE(row, nullptr);
  expectReasonUnderBubble(*row, "消息太长，未能发送");
  // The row is tall enough for the line, and the list shows it above the input view.
  EXPECT_LE(row->failureReasonLabel()->frame().maxY(), row->contentView()->bounds().height());
  const auto& table = mine.screen->tableView();
  // In table coordinates, the row's top plus the label's bottom must not pass the visible bottom:
  // the content offset plus the table's height, less its bottom inset.
  EXPECT_LE(row->frame().minY() + row->failureReasonLabel()->frame().maxY(),
            table->contentOffset().y + table->bounds().height() - table->contentInset().bottom);
}

TEST_F(ScreenTest, TapsReachTheKitBlocksWithTheirArguments) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::vector<std::string> people, links;
  std::vector<ScreenPtr> screens;
  // Each block records its arguments, including the screen, which must be the open one for every
  // tap.
  alice->kit->setOpenProfileBlock([&](const Person& person, const ScreenPtr& screen) {
    people.push_back(person.personId());
    screens.push_back(screen);
  });
  alice->kit->setOpenLinkBlock([&](const std::string& link, const ScreenPtr& screen) {
    links.push_back(link);
    screens.push_back(screen);
  });
  std::vector<std::string> pictures;
  PictureTapContext at;
  alice->kit->setPreviewPictureBlock(
      [&](const Message& message, const Conversation& conversation, const PictureTapContext& c) {
        pictures.push_back(message.messageId + " " + conversation.conversationId);
        at = c;
      });

  auto mine = show(*alice, "bob");
  // Three incoming texts: one URL, one phone number written with dashes, and two links in one
  // message.
  const char* texts[] = {"看这个 https://example.com/ride?id=7 吧", "电话 138-0013-8000",
                         "www.example.org 和 http://a.cn/x 都行"};
  for (const char* text : texts) ASSERT_EQ(sendText(*bob, *alice, text), 0);
  auto picture = ui::Image::imageWithColor(ui::Color(0.9, 0.5, 0.2), {90, 60});
  auto png = picture->pngData();
  int code = -100;
  bob->conversations().sendPicture(bob->conversationWith("alice"),
                                   std::string(png.begin(), png.end()), 0,
                                   [&](const Error& e, const Message&) { code = e.code; });
  // Waits for the picture's send reply as well as all four messages on alice's screen.
  ASSERT_TRUE(pump([&] { return code != -100 && mine.screen->messages().size() == 4; }));
  // A reference to the screen's own list, so later reads see its current contents.
  const auto& shown = mine.screen->messages();

  // The avatar tap reports the sender, bob.
  ui::driving::tapView(cell(mine, shown[0].messageId)->avatarView());
  EXPECT_EQ(people, std::vector<std::string>{"bob"});
  ui::driving::tapView(cell(mine, shown[0].messageId)->bubble());
  ui::driving::tapView(cell(mine, shown[1].messageId)->bubble());
  // The phone number becomes a tel: link made of its digits only, without the dashes.
  EXPECT_EQ(links, (std::vector<std::string>{"https://example.com/ride?id=7", "tel:13800138000"}));
  // Two links in one bubble: the sheet offers both.
  ui::driving::tapView(cell(mine, shown[2].messageId)->bubble());
  // With two links in the bubble the tap shows a sheet instead; choosing the second link passes it
  // to the block.
  ASSERT_TRUE(chooseInSheet("http://a.cn/x"));
  EXPECT_EQ(links.back(), "http://a.cn/x");
  for (const auto& screen : screens) EXPECT_EQ(screen, mine.screen);

  // The picture arrives asynchronously, then its tap names the message and the picture view.
  ASSERT_TRUE(pump([&] {
    auto row = cell(mine, shown[3].messageId);
    auto bubble = row ? std::dynamic_pointer_cast<PictureBubbleView>(row->bubble()) : nullptr;
    return bubble && bubble->imageView()->image();
  }));
  auto bubble =
      std::dynamic_pointer_cast<PictureBubbleView>(cell(mine, shown[3].messageId)->bubble());
  EXPECT_EQ(bubble->contentSize().width, 120);  // 90 x 60 at scale 2 fits 120 wide
  ui::driving::tapView(bubble);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0], shown[3].messageId + " " + mine.screen->conversation().conversationId);
  EXPECT_EQ(at.screen, mine.screen);
  // The tap context carries the screen and the image view that was tapped.
  EXPECT_EQ(at.tappedView, bubble->imageView());
}

TEST(LinkDetectionTest, FindsLinksAndPhoneNumbersInText) {
  struct Case {
    const char* text;
    std::vector<std::string> links;
  } cases[] = {
      {"没有链接", {}},
      {"https://a.cn/路", {"https://a.cn/"}},
      {"去WWW.Example.com看", {"WWW.Example.com"}},
      {"拨+86 13800138000", {"tel:13800138000"}},
      {"号码 010-62345678 或 123", {"tel:01062345678"}},
      {"太长 1234567890123456789", {}},
      {"http://x.cn?a=1&b=2，再见", {"http://x.cn?a=1&b=2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> found;
    // Only the link text of each found item is compared.
    for (const auto& link : detectLinks(c.text)) found.push_back(link.link);
    EXPECT_EQ(found, c.links) << c.text;
  }
}

TEST_F(ScreenTest, ALongPressMenuActionGetsTheMessageIdAndTheScreen) {
  ASSERT_EQ(signIn(*alice), 0);
  // Written with the kControlSaveOnly control, the line is in alice's store when her screen opens,
  // which lists it as its only message.
  base::Value saveOnly{{kControlSaveOnly, true}};
  int code = -100;
  alice->conversations().sendText(alice->conversationWith("bob"), "收藏这条", saveOnly,
                                  [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  auto mine = show(*alice, "bob");
  ASSERT_EQ(mine.screen->messages().size(), 1u);
  std::string id = mine.screen->messages()[0].messageId;

  std::string acted;
  ScreenPtr actedOn;
  // The menu block is asked for items per message; each item's action receives the message id and
  // the screen.
  mine.screen->setMenuBlock([&](const Message& message) {
    return std::vector<ConversationViewController::MenuItem>{
        {"收藏", [&](const std::string& messageId, const ScreenPtr& screen) {
           acted = messageId;
           actedOn = screen;
         }}};
  });
  // The long press and the sheets' animations follow this clock till the end.
  auto clock = base::testing::installManualClock();
  auto bubble = cell(mine, id)->bubble();
  // The bubble's centre converted to window coordinates, where the long press is delivered.
  ui::Point centre = bubble->convertPointToView(
      ui::Point{bubble->bounds().midX(), bubble->bounds().midY()}, nullptr);
  ui::driving::longPress(mine.window, centre, *clock);
  tvltest::settle(*clock);
  ASSERT_TRUE(chooseInSheet("收藏"));
  EXPECT_EQ(acted, id);
  EXPECT_EQ(actedOn, mine.screen);

  // The kit's own "删除" removes it from the list and the store.
  tvltest::settle(*clock);
  // The same menu opened without a press; the kit's own delete empties the list and the store, so
  // message(id) finds nothing afterwards.
  mine.screen->showMenuForMessage(id);
  tvltest::settle(*clock);
  ASSERT_TRUE(chooseInSheet("删除"));
  EXPECT_TRUE(mine.screen->messages().empty());
  EXPECT_FALSE(alice->conversations().message(id));
}

// A bubble that claims the InvitationViewModel class and a fixed 200 by 80 content size, which the
// hooked row's bubble frame takes.
class HookedBubble : public BaseBubbleChatView {
 public:
  std::string viewModelClassName() const override { return "InvitationViewModel"; }
  ui::Size contentSize() const override { return {200, 80}; }
};

// Reports its own class name, which the bubble hook matches on.
class InvitationViewModel : public BubbleViewModel {
 public:
  using BubbleViewModel::BubbleViewModel;
  std::string className() const override { return "InvitationViewModel"; }
};

TEST_F(ScreenTest, HooksPutTheirViewModelsAndBubblesInPlaceOfTheKits) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto mine = show(*alice, "bob");
  auto hookBubbles = [&] {
    // Returns a view model only for custom bodies; null leaves every other message to the kit's
    // own view models.
    mine.screen->setViewModelHook([](const Message& message) -> std::shared_ptr<BubbleViewModel> {
      if (message.body.kind != MessageBody::Kind::kCustom) return nullptr;
      auto model = std::make_shared<InvitationViewModel>(message);
      model->setBodyCustomised(true);
      return model;
    });
    // Builds a HookedBubble only for InvitationViewModel; null leaves the kit's bubble in place,
    // as the text row checked below shows.
    mine.screen->setBubbleHook(
        [](const std::shared_ptr<BubbleViewModel>& model) -> std::shared_ptr<BaseBubbleChatView> {
          if (model->className() != "InvitationViewModel") return nullptr;
          return std::make_shared<HookedBubble>();
        });
  };
  hookBubbles();
  hookBubbles();  // installed again on the next opening: still one of each
  // Injects a custom message from bob with a summary, then a plain text, so one row takes the
  // hooks and the other does not.
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("bob", "alice", false,
                                   base::Value{{"type", "custom"},
                                               {"content", "{\"data\":{}}"},
                                               {"summary", "[邀约] 骑行"}})
                .code,
            0);
  ASSERT_EQ(sendText(*bob, *alice, "好的"), 0);
  ASSERT_TRUE(pump([&] { return mine.screen->messages().size() == 2; }));
  auto card = cell(mine, mine.screen->messages()[0].messageId);
  auto hooked = std::dynamic_pointer_cast<HookedBubble>(card->bubble());
  ASSERT_NE(hooked, nullptr);
  EXPECT_EQ(hooked->frame().size, (ui::Size{200, 80}));
  auto model = hooked->typedViewModel<InvitationViewModel>();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->isBodyCustomised());
  EXPECT_EQ(model->message().body.summary, "[邀约] 骑行");
  // Others keep the kit's bubbles.
  auto text = cell(mine, mine.screen->messages()[1].messageId);
  EXPECT_NE(std::dynamic_pointer_cast<TextBubbleView>(text->bubble()), nullptr);
  // Without hooks, a card shows its summary in the kit's plain bubble.
  mine.screen->setViewModelHook(nullptr);
  mine.screen->setBubbleHook(nullptr);
  auto plain = std::dynamic_pointer_cast<CustomBubbleView>(
      cell(mine, mine.screen->messages()[0].messageId)->bubble());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->label()->text(), "[邀约] 骑行");
}

TEST_F(ScreenTest, PullingDownLoadsTenEarlierAndTimeSeparatorsMarkGaps) {
  ASSERT_EQ(signIn(*alice), 0);
  std::string withBob = alice->conversationWith("bob");
  base::Value saveOnly{{kControlSaveOnly, true}};
  {
    // A manual clock starting now, advanced 10 seconds before each message and 600 before the
    // 30th, so only that message follows a gap.
    auto clock = base::testing::installManualClock(base::now());
    for (int i = 0; i < 35; ++i) {
      // A gap of ten minutes before the 30th message.
      clock->advance(i == 29 ? 600 : 10);
      alice->conversations().sendText(withBob, "第" + std::to_string(i + 1) + "条", saveOnly,
                                      nullptr);
    }
  }
  auto mine = show(*alice, "bob");
  const auto& shown = mine.screen->messages();
  // The screen opens with the newest 20, messages 16 to 35.
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown.back().body.text, "第35条");
  long rows = mine.screen->numberOfRowsInSection(mine.screen->tableView(), 0);
  // The gap before message 30 falls inside this page, so it adds the second separator.
  EXPECT_EQ(rows, 22);  // a separator before the first and one after the gap
  // The newest is at the bottom, in view.
  auto table = mine.screen->tableView();
  EXPECT_NE(cell(mine, shown.back().messageId), nullptr);

  // Dragging 150 points past the top pulls the refresh header, which loads ten earlier: messages 6
  // to 35.
  ui::driving::dragScrollView(table, ui::Point{0, table->contentOffset().y + 150});
  ASSERT_TRUE(pump([&] { return shown.size() == 30u; }));
  EXPECT_EQ(shown.front().body.text, "第6条");
  // The next pull needs the header back at Idle after its first load.
  ASSERT_TRUE(pump([&] { return refreshHeader(*table)->state() == RefreshState::Idle; }));
  ui::driving::dragScrollView(table, ui::Point{0, table->contentOffset().y + 150});
  // Only five remain, so the second pull ends at message 1 with all 35 listed.
  ASSERT_TRUE(pump([&] { return shown.size() == 35u; }));
  EXPECT_EQ(shown.front().body.text, "第1条");
}

}  // namespace
}  // namespace kits::messaging

namespace kits::messaging {
namespace {

// The mouse wheel turned up at the top loads as a pull does: the ten earlier messages come in
// above the rows in sight, which stay where the header's strip put them, and the rest of that
// spin scrolls through them without loading again.
TEST_F(ScreenTest, TheWheelUpAtTheTopLoadsTenEarlierOnceASpin) {
  ASSERT_EQ(signIn(*alice), 0);
  std::string withBob = alice->conversationWith("bob");
  base::Value saveOnly{{kControlSaveOnly, true}};
  // 35 saved messages, so the screen opens with 20 and has 15 left to load.
  for (int i = 0; i < 35; ++i) {
    alice->conversations().sendText(withBob, "第" + std::to_string(i + 1) + "条", saveOnly,
                                    nullptr);
  }
  auto mine = show(*alice, "bob");
  const auto& shown = mine.screen->messages();
  ASSERT_EQ(shown.size(), 20u);
  auto table = mine.screen->tableView();
  // The spins of the wheel follow this clock.
  auto clock = base::testing::installManualClock(base::now());
  table->setContentOffset(table->minimumContentOffset());
  std::string oldest = shown.front().messageId;
  // The top of the oldest shown row in window coordinates, or -1 when that row has no cell.
  auto rowTop = [&] {
    auto row = cell(mine, oldest);
    return row ? row->convertPointToView(ui::Point{0, 0}, nullptr).y : -1.0;
  };
  double before = rowTop();
  ASSERT_GE(before, 0);

  // One notch up at the top loads as a pull does: ten earlier come in, messages 6 to 35.
  table->scrollByWheel(ui::Point{0, -1});
  ASSERT_TRUE(pump([&] { return shown.size() == 30u; }));
  ASSERT_TRUE(pump([&] { return refreshHeader(*table)->state() == RefreshState::Idle; }));
  EXPECT_EQ(shown.front().body.text, "第6条");
  // The rows in sight move down by exactly the header's height, the strip the refresh header
  // opened above them.
  EXPECT_DOUBLE_EQ(rowTop(), before + RefreshHeader::kHeight);

  // Forty more notches without advancing the clock belong to the same spin: they reach the top and
  // stay Idle without loading.
  for (int notch = 0; notch < 40; ++notch) table->scrollByWheel(ui::Point{0, -1});
  EXPECT_EQ(table->contentOffset(), table->minimumContentOffset());
  EXPECT_EQ(refreshHeader(*table)->state(), RefreshState::Idle);
  base::RunLoop::main().runPending();
  EXPECT_EQ(shown.size(), 30u);

  // Two spin pauses later a new spin begins, and its first notch loads the last five.
  clock->advance(2 * ui::ScrollView::kWheelSpinPause);
  table->scrollByWheel(ui::Point{0, -1});
  ASSERT_TRUE(pump([&] { return shown.size() == 35u; }));
  EXPECT_EQ(shown.front().body.text, "第1条");
}

TEST_F(ScreenTest, AListAtItsEndKeepsItsEndInSightWhenTheScreenGetsShorter) {
  ASSERT_EQ(signIn(*alice), 0);
  std::string withBob = alice->conversationWith("bob");
  base::Value saveOnly{{kControlSaveOnly, true}};
  // 15 messages, more than the table's height holds, so the list scrolls and opens at its end.
  for (int i = 0; i < 15; ++i) {
    alice->conversations().sendText(withBob, "第" + std::to_string(i + 1) + "条", saveOnly,
                                    nullptr);
  }
  auto mine = show(*alice, "bob");
  const auto& table = mine.screen->tableView();
  // How far below the list's visible bottom its end lies.
  auto endBelowSight = [&] {
    return table->contentSize().height + table->contentInset().bottom -
           (table->contentOffset().y + table->bounds().height());
  };
  ASSERT_GT(table->contentSize().height, table->bounds().height());
  // Zero within half a point: the end sits on the visible bottom when the screen opens.
  EXPECT_NEAR(endBelowSight(), 0, 0.5);

  // The bar comes back over the screen as a pushed page leaves: 64 points less for the list,
  // whose end stays in sight.
  auto root = mine.screen->view();
  ui::Rect frame = root->frame();
  // The frame moves down 64 points and loses 64 in height, so its bottom edge stays where it was.
  root->setFrame(ui::Rect(frame.minX(), frame.minY() + 64, frame.width(), frame.height() - 64));
  root->layoutIfNeeded();
  EXPECT_NEAR(endBelowSight(), 0, 0.5);
}

// Beneath a page pushed over it (a tribe's information, say), the screen keeps the messages that
// arrive without making a bubble for any row; shown again, it shows them, the last in sight.
TEST_F(ScreenTest, BeneathAPushedPageArrivingMessagesMakeNoBubbleUntilTheScreenShowsAgain) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  ASSERT_EQ(sendText(*bob, *alice, "在吗"), 0);
  auto mine = show(*alice, "bob");
  ASSERT_TRUE(pump([&] { return mine.screen->messages().size() == 1u; }));
  int made = 0;
  // Counts the bubbles the kit asks for; returning null keeps the kit's own bubble.
  mine.screen->setBubbleHook([&](const std::shared_ptr<BubbleViewModel>&) {
    ++made;
    return std::shared_ptr<BaseBubbleChatView>();
  });
  mine.navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
  base::RunLoop::main().runPending();
  // Reset after the push settles, so only work done while the screen is covered is counted.
  made = 0;
  for (const char* text : {"一", "二", "三"}) ASSERT_EQ(sendText(*bob, *alice, text), 0);
  ASSERT_TRUE(pump([&] { return mine.screen->messages().size() == 4u; }));
  // The three new messages are listed, yet no bubble was built for them.
  EXPECT_EQ(made, 0);

  // Popping shows the screen again: the last row holds a text bubble for the last message, and
  // bubbles have been built.
  mine.navigation->popViewControllerAnimated(false);
  base::RunLoop::main().runPending();
  auto last = cell(mine, mine.screen->messages().back().messageId);
  ASSERT_NE(last, nullptr);
  auto bubble = std::dynamic_pointer_cast<TextBubbleView>(last->bubble());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->label()->text(), "三");
  EXPECT_GT(made, 0);
}

TEST_F(ScreenTest, RendersAConversationWithEveryKindOfBubble) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  // The resources bundle and avatar corner radius are set before the screen opens.
  alice->kit->setCustomizedResourcesBundle("CustomizedUIResources.bundle");
  alice->kit->setAvatarCornerRadius(4);
  auto mine = show(*alice, "bob");
  ASSERT_EQ(sendText(*bob, *alice, "周六一起去骑车吗？路线在 www.example.com/ride 看"), 0);
  auto picture = ui::Image::imageWithColor(ui::Color(0.3, 0.6, 0.9), {160, 100});
  auto png = picture->pngData();
  int code = -100;
  bob->conversations().sendPicture(bob->conversationWith("alice"),
                                   std::string(png.begin(), png.end()), 0,
                                   [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  // A notice from the relay, the third kind besides the text and the picture.
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("bob", "alice", false,
                                   base::Value{{"type", "notice"}, {"content", "你们已经是好友了"}})
                .code,
            0);
  ASSERT_TRUE(pump([&] { return mine.screen->messages().size() == 3; }));
  // Waits until the picture bubble has its image, so the screenshot includes it.
  ASSERT_TRUE(pump([&] {
    auto row = cell(mine, mine.screen->messages()[1].messageId);
    auto bubble = row ? std::dynamic_pointer_cast<PictureBubbleView>(row->bubble()) : nullptr;
    return bubble && bubble->imageView()->image();
  }));
  code = -100;
  bob->core().contactService()->addToBlacklist(Person("alice", "12345678"),
                                               [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  // With alice blacklisted, this line fails; the next is sent without a callback and is still
  // sending when checked, so the screenshot shows both a failed and a sending row.
  ASSERT_EQ(sendFrom(mine, "好啊，几点出发？").second, kServiceErrorBlacklisted);
  mine.screen->sendText("在吗");
  const auto& shown = mine.screen->messages();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[2].body.kind, MessageBody::Kind::kNotice);
  EXPECT_EQ(shown[3].status, MessageStatus::kFailed);
  EXPECT_EQ(shown[4].status, MessageStatus::kSending);
  // The notice row hides the avatar.
  EXPECT_TRUE(cell(mine, shown[2].messageId)->avatarView()->isHidden());
  EXPECT_TRUE(tvltest::writePicture(*mine.window, "im_conversation.png"));
}

}  // namespace
}  // namespace kits::messaging
