// The facade's message hooks against the devserver with other people's kits in the same process:
// the new-message alert, the banned-phrase filter, links, invitation cards, the picture menu,
// emoticons, the group-chat tile and pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/media/audio_session.h"
#include "platform/kits/media/system_sound.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/kits/messaging/kit_screens.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/tvl_ios/chat/chat_fixture.h"
#include "tvl_ios/chat/chat_list/TVLBaseBubbleChatViewCustomize.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/tribe/shared/TVLCreateTribePlugin.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace chattest {
namespace {

using kits::messaging::ConversationKind;
using kits::messaging::Message;
using kits::messaging::MessageBody;
using kits::messaging::Person;

class MessageHooksTest : public ChatTest {
 protected:
  // The person is bound to the user's own kit's app key, which makes it the form the facade's open
  // and profile blocks take.
  Person person(const std::string& id) { return Person(id, kit().appKey()); }
  // Opens the conversation with `id` on `navigation` and answers its screen.
  std::shared_ptr<TVLChatViewController> openChat(
      const std::string& id, std::shared_ptr<ui::NavigationController> navigation = nullptr) {
    // Defaults to the invitation tab's stack. The settle lets the pushed screen become the top
    // before it is read.
    if (!navigation) navigation = tab(kTVLInvitationTabIndex);
    TVLChatKit::sharedInstance()->openConversationViewControllerWithPerson(person(id), navigation);
    settle();
    // Null when the top screen is not a TVLChatViewController.
    return std::dynamic_pointer_cast<TVLChatViewController>(navigation->topViewController());
  }
  // The peer's conversation with the user.
  std::string peerChat(Peer& from) {
    // Looks the conversation up from the peer's kit, with the user's messaging id as the other
    // side. It gives an empty id when no conversation comes back.
    auto chat = from.kit->core()->conversationService()->fetchOrCreatePersonConversation(
        Person(kOwnIm, from.kit->appKey()));
    return chat ? chat->conversationId : "";
  }
  std::vector<Message> peerMessages(Peer& at) {
    // The peer side's latest 50 messages in its conversation with the user.
    return at.kit->core()->conversationService()->latestMessages(peerChat(at), 50);
  }
  // A custom message from the service to the user, as if sent by `from`; waits until it is shown
  // on `screen`.
  std::string postCustom(const std::string& from, const base::Value& data,
                         const std::shared_ptr<TVLChatViewController>& screen) {
    // The card data is wrapped under "data" and dumped to a JSON string, which is then sent as the
    // custom message's content.
    base::Value content = {{"data", data}};
    auto posted = server->messagingRelay().postSystemMessage(
        from, kOwnIm, false,
        {{"type", "custom"}, {"content", base::dumpJson(content)}, {"summary", "邀请"}});
    // Code 0 is the relay's acceptance. The returned id is then used to wait for the message on
    // the screen.
    EXPECT_EQ(posted.code, 0);
    std::string id = posted.data.value("id", "");
    answered([&] { return screen->messageWithId(id).has_value(); });
    return id;
  }
  std::shared_ptr<TVLBaseBubbleChatViewCustomize> customBubble(
      const std::shared_ptr<TVLChatViewController>& screen, const std::string& messageId) {
    // Lays the screen out first, so that a cell exists for the message being looked up.
    screen->view()->layoutIfNeeded();
    auto cell = screen->cellForMessage(messageId);
    // Null when there is no cell, or when its bubble is not the customized card bubble.
    return cell ? std::dynamic_pointer_cast<TVLBaseBubbleChatViewCustomize>(cell->bubble())
                : nullptr;
  }
  static size_t vibrations() {
    auto sounds = kits::testing::playedSystemSounds();
    // Counts every played system sound with id 4095, so a difference taken before and after a
    // message gives that message's count.
    return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), 4095u));
  }
  static std::string alertMessage() {
    auto alert = ui::driving::visibleAlert();
    return alert && alert->message() ? *alert->message() : "";
  }
};

TEST_F(MessageHooksTest, ANewMessageSoundsAndVibratesAsTheStoredSwitchesSay) {
  launchSignedIn();
  Peer& lin = peer("30");
  struct Case {
    const char* name;
    base::Value receive, voice, shake;
    bool muted;
    bool sound, vibrate;
  };
  // Missing or empty switches mean sound without vibration. Receive "0" silences everything. Voice
  // "0" with shake "1" vibrates only. A muted device with shake "1" vibrates but plays nothing.
  const Case cases[] = {
      {"all missing", nullptr, nullptr, nullptr, false, true, false},
      {"all empty", "", "", "", false, true, false},
      {"receive off", "0", "1", "1", false, false, false},
      {"sound off, vibration on", "1", "0", "1", false, false, true},
      {"muted", nullptr, nullptr, "1", true, false, true},
  };
  // The counter gives every message a distinct text across the cases.
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVLUserPassport::setIsReceiveNewMsg(c.receive);
    TVLUserPassport::setIsVoice(c.voice);
    TVLUserPassport::setIsShakeOn(c.shake);
    base::Settings::shared().set("media.muted", c.muted ? "1" : "0");
    // A played sound shows up as a new player object, so the player is compared with the one held
    // before the message.
    auto before = TVLChatKit::sharedInstance()->player();
    size_t vibrated = vibrations();
    auto& session = kits::AudioSession::sharedInstance();
    int ended = session.notifiedDeactivations();

    write(lin, "消息" + std::to_string(++sent));
    settle();  // the mute probe answers and the sound plays to its end

    auto player = TVLChatKit::sharedInstance()->player();
    EXPECT_EQ(player && player != before, c.sound);
    EXPECT_EQ(vibrations() - vibrated, c.vibrate ? 1u : 0u);
    // A sound ends the session when it has played; a muted switch at once.
    bool probed = c.sound || c.muted;
    // Only cases that played a sound or found the device muted deactivate the audio session, once
    // each.
    EXPECT_EQ(session.notifiedDeactivations() - ended, probed ? 1 : 0);
    if (probed) {
      // After that deactivation, the session is left in the playback category and inactive.
      EXPECT_EQ(session.category(), kits::kAudioSessionCategoryPlayback);
      EXPECT_FALSE(session.isActive());
    }
  }
}

TEST_F(MessageHooksTest, ABannedPhraseStaysOnTheDeviceAsANotice) {
  launchSignedIn();
  Peer& lin = peer("30");
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  bool done = false;
  // The text holds the banned phrase, so the send completes locally instead of reaching lin.
  chat->sendText("周末一起去学法轮功好吗",
                 [&](const kits::Error&, const Message&) { done = true; });
  answered([&] { return done; });
  ASSERT_FALSE(chat->messages().empty());
  const Message& notice = chat->messages().back();
  EXPECT_EQ(notice.body.kind, MessageBody::Kind::kNotice);
  EXPECT_EQ(notice.body.text, "消息包含违禁词语");
  // The notice replaces the text in the conversation and is saved only on this device.
  EXPECT_TRUE(notice.isSaveOnly());

  // The next text goes out; the other side never had the first.
  chat->sendText("你好");
  // Waits for lin's side to hold a message, then checks that it is only the second text.
  answered([&] { return !peerMessages(lin).empty(); });
  std::vector<Message> received = peerMessages(lin);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].body.text, "你好");

  // Only texts are examined.
  auto& facade = *TVLChatKit::sharedInstance();
  // messageLifeWillSend returns false for a custom body and for a picture carrying the phrase as
  // text. It also returns false for a text in which a space splits the phrase.
  Message custom;
  custom.body = MessageBody::makeCustom("法轮功", "法轮功");
  EXPECT_FALSE(facade.messageLifeWillSend(custom));
  Message picture;
  picture.body = MessageBody::makePicture(0);
  picture.body.text = "法轮功";
  EXPECT_FALSE(facade.messageLifeWillSend(picture));
  EXPECT_FALSE(facade.messageLifeWillSend(Message{.body = MessageBody::makeText("法 轮功")}));
}

TEST_F(MessageHooksTest, ATelephoneLinkOffersTheCallToItsPlainNumberOnly) {
  launchSignedIn();
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  std::vector<std::string> dialled;
  ui::Application::sharedApplication().registerURLHandler("tel", [&](const std::string& url) {
    dialled.push_back(url);
    return true;
  });
  // From "tel:+86 138-0013<b>8000;tel:…", only "+86 138-00138000" is offered. The markup is
  // dropped, and everything from the semicolon on is ignored.
  kit().openLinkBlock()("tel:+86 138-0013<b>8000;tel:#*//evil.example?x=a", chat);
  settle();
  auto alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "拨打电话");
  EXPECT_EQ(alertMessage(), "+86 138-00138000");
  EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "呼叫"}));
  ASSERT_TRUE(ui::driving::tapAlertButton("呼叫"));
  settle();
  // The call dials the cleaned number with "tel:" put back in front, once.
  EXPECT_EQ(dialled, (std::vector<std::string>{"tel:+86 138-00138000"}));

  // "取消" dials nothing; without a telephone nothing is offered.
  kit().openLinkBlock()("tel:10086", chat);
  settle();
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  settle();
  EXPECT_EQ(dialled.size(), 1u);
  // With no handler for "tel", no app can dial, so the link raises no alert.
  ui::Application::sharedApplication().unregisterURLHandler("tel");
  kit().openLinkBlock()("tel:10086", chat);
  settle();
  EXPECT_FALSE(ui::driving::visibleAlert());
}

// A link opens as the client's other pages do: its bar shows the link and a back button that
// leads back to the conversation.
TEST_F(MessageHooksTest, OtherLinksOpenInTheClientsWebPageWithASchemePutInFront) {
  launchSignedIn();
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  auto navigation = chat->navigationController();
  std::string page = server->webURL() + "/credit/earn.html";
  std::string bare = page.substr(std::string("http://").size());
  struct Case {
    std::string link, opened, loaded;
  };
  const Case cases[] = {
      {bare, page, page},
      {page, page, page},
      // The page loads only http and https.
      {"javascript:alert(1)", "javascript:alert(1)", ""},
      {"file:///etc/passwd", "file:///etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    kit().openLinkBlock()(c.link, chat);
    settle();
    auto web = std::dynamic_pointer_cast<TVLBaseWebViewController>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->loadUrlString(), c.opened);
    // The web view loads only the http and https links. The others leave its request URL empty.
    EXPECT_EQ(web->webView()->request().url, c.loaded);
    ASSERT_TRUE(web->superNavBarView());
    // The bar's title shows the link as tapped, not the normalized one.
    EXPECT_EQ(web->superNavBarView()->titleLabel()->text(), c.link);
    // The back button pops the web page, returning to the conversation on the same stack.
    EXPECT_TRUE(ui::driving::tapOnScreen(web->superNavBarView()->leftButton()));
    settle();
    EXPECT_EQ(navigation->topViewController(), chat);
  }
  // An empty link pushes nothing.
  kit().openLinkBlock()("", chat);
  settle();
  EXPECT_EQ(navigation->topViewController(), chat);
}

TEST_F(MessageHooksTest, AnAvatarOpensThePersonsPageAndANoticeShowsAsAHint) {
  launchSignedIn();
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  // The profile block opens the page of the person it is given, here 31, and not the
  // conversation's peer.
  kit().openProfileBlock()(person("31"), chat);
  settle();
  auto page = std::dynamic_pointer_cast<TVLOtherPersonalViewController>(
      chat->navigationController()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "31");

  // The notice block shows its text as a HUD hint rather than an alert.
  kit().noticeBlock()(chat, "发送失败");
  auto hint = kits::driving::lastShownHUD();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->labelText(), "发送失败");
}

TEST_F(MessageHooksTest, ACardOpensItsInvitationOnTheStackOfTheScreenShowingIt) {
  launchSignedIn();
  finishLaunchRequests();
  auto x = openChat("30", tab(kTVLInvitationTabIndex));
  ASSERT_TRUE(x);
  // Three cards: one with a string invitation id, one with an empty id, and one whose state and id
  // are numbers.
  std::string card =
      postCustom("30", {{"state", "1"}, {"inviteID", "501"}, {"title", "看电影"}}, x);
  std::string empty = postCustom("30", {{"state", "1"}, {"inviteID", ""}}, x);
  std::string number = postCustom("30", {{"state", 1}, {"inviteID", 502}}, x);

  // Another conversation opened last, on another stack.
  auto chats = tab(kTVLChatTabIndex);
  auto y = openChat("31", chats);
  ASSERT_TRUE(y);
  // Opening y makes the chat tab the temporary stack. The card tap below must still ignore that
  // stack.
  EXPECT_EQ(TVLChatKit::sharedInstance()->tempNavigationController(), chats);

  // Without an invitation id nothing opens.
  for (const std::string& id : {empty, number}) {
    auto bubble = customBubble(x, id);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->messageType(), TVLBaseBubbleChatViewCustomize::kMessageTypeCard);
    bubble->detailButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    settle();
    EXPECT_EQ(tab(kTVLInvitationTabIndex)->topViewController(), x);
  }

  auto bubble = customBubble(x, card);
  ASSERT_TRUE(bubble);
  bubble->detailButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  settle();
  // The valid card pushes its invitation onto x's invitation-tab stack, while the chat tab stays
  // on y.
  auto detail = top<TVLInvitationDetailVC>(kTVLInvitationTabIndex);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), "501");
  EXPECT_EQ(chats->topViewController(), y);
}

TEST_F(MessageHooksTest, SavingAPictureWritesItToTheAlbumOrShowsTheError) {
  launchSignedIn();
  Peer& lin = peer("30");
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  // A 40×30 solid-colour JPEG, sent as the peer's picture.
  std::vector<uint8_t> jpeg =
      ui::Image::imageWithColor(ui::Color(0.9, 0.3, 0.2, 1), {40, 30})->jpegData(0.8);
  // 0 and 1 are the full-size kinds used for the compressed and original pictures. The wait needs
  // both the send completion and a new message on the screen, and the helper then returns that
  // last message's id.
  auto send = [&](int fullSizeKind) {
    bool done = false;
    lin.kit->core()->conversationService()->sendPicture(
        peerChat(lin), std::string(jpeg.begin(), jpeg.end()), fullSizeKind,
        [&](const kits::Error&, const Message&) { done = true; });
    size_t shown = chat->messages().size();
    answered([&] { return done && chat->messages().size() > shown; });
    return chat->messages().back().messageId;
  };
  std::string compressed = send(0);
  std::string original = send(1);

  // Only a compressed picture offers "保存".
  chat->showMenuForMessage(original);
  settle();
  ASSERT_TRUE(ui::driving::visibleAlert());
  auto titles = ui::driving::visibleAlert()->buttonTitles();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "保存"), 0);
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  settle();

  // Saves through the compressed picture's menu and waits until an alert with a message is up.
  auto save = [&] {
    chat->showMenuForMessage(compressed);
    settle();
    ASSERT_TRUE(ui::driving::tapAlertButton("保存"));
    answered([&] { return !alertMessage().empty(); });
  };
  save();
  EXPECT_EQ(alertMessage(), "保存成功，照片已经保存至相册。");
  EXPECT_EQ(ui::driving::visibleAlert()->buttonTitles(), (std::vector<std::string>{"OK"}));
  // Exactly one photo reaches the album.
  EXPECT_EQ(kits::PhotoAlbum::photoPaths().size(), 1u);
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  settle();

  // An album that cannot be written: the system's error text.
  std::string blocker = tvltest::home() + "/not_a_directory";
  ASSERT_TRUE(base::writeFileAtomically(blocker, "x"));
  base::Settings::shared().set("photos.album_dir", blocker + "/album");
  save();
  // The failure shows the system's error text, which is neither empty nor the success text.
  EXPECT_NE(alertMessage(), "保存成功，照片已经保存至相册。");
  EXPECT_FALSE(alertMessage().empty());
}

TEST_F(MessageHooksTest, PackEmoticonsAreSentStillAsPicturesAndAnimatedAsTheirBytes) {
  launchSignedIn();
  Peer& lin = peer("30");
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  auto picker = chat->messageInputView()->emoticonPicker();
  std::vector<std::string> names;
  for (const auto& group : picker->groups()) names.push_back(group.name);
  // The picker offers exactly these three groups, in this order, before any group is added.
  EXPECT_EQ(names, (std::vector<std::string>{"VVmei", "MiaoMiao", "Cat_Girl"}));

  // An emoticon whose file cannot be read sends nothing; the next one is the first to arrive.
  picker->addGroup({"broken", nullptr, {{0, "", tvltest::home() + "/missing.png", ""}}});
  picker->showGroup(3);
  picker->pick(0);
  picker->showGroup(0);
  const auto& group = picker->groups()[0];
  auto still = std::find_if(group.emoticons.begin(), group.emoticons.end(),
                            [](const auto& e) { return e.kind == 0; });
  auto animated = std::find_if(group.emoticons.begin(), group.emoticons.end(),
                               [](const auto& e) { return e.kind == 1; });
  ASSERT_NE(still, group.emoticons.end());
  ASSERT_NE(animated, group.emoticons.end());
  // The index passed to pick is the emoticon's position in its group.
  picker->pick(static_cast<size_t>(still - group.emoticons.begin()));
  // Exactly one message arrives for the still emoticon, which shows the broken one sent nothing.
  answered([&] { return peerMessages(lin).size() == 1; });
  picker->pick(static_cast<size_t>(animated - group.emoticons.begin()));
  answered([&] { return peerMessages(lin).size() == 2; });

  std::vector<std::string> pictures;
  // Both arrive as pictures. Each one's full data is fetched from lin's side.
  for (const Message& m : peerMessages(lin)) {
    ASSERT_EQ(m.body.kind, MessageBody::Kind::kPicture);
    bool fetched = false;
    lin.kit->core()->conversationService()->fetchFullPicture(
        m.messageId, nullptr, [&](const kits::Error&, const std::string& data) {
          pictures.push_back(data);
          fetched = true;
        });
    answered([&] { return fetched; });
  }
  ASSERT_EQ(pictures.size(), 2u);
  // The animated emoticon arrives byte for byte as its file.
  EXPECT_EQ(pictures[1], base::readFile(animated->file).value_or("?"));
  // fdAT is the animated-PNG frame-data chunk, so finding it shows the animation frames are still
  // in the data.
  EXPECT_NE(pictures[1].find("fdAT"), std::string::npos);  // every frame kept

  // The still one is decoded and sent as a picture that keeps its transparency (a PNG).
  auto source = ui::Image::imageWithContentsOfFile(still->file);
  auto got = ui::Image::imageWithData(pictures[0]);
  ASSERT_TRUE(source && got);
  // A precondition: the source's top-left pixel has a zero top byte, its alpha, so there is
  // transparency to keep.
  ASSERT_EQ(source->bitmap().pixel(0, 0) >> 24, 0u);  // a clear corner
  // The still emoticon is re-encoded as PNG, which starts with the PNG signature.
  EXPECT_TRUE(pictures[0].starts_with("\x89PNG"));
  // The clear corner comes through with the same pixel value as in the source.
  EXPECT_EQ(got->bitmap().pixel(0, 0), source->bitmap().pixel(0, 0));
}

TEST_F(MessageHooksTest, ATransparentEmoticonShowsOnTheConversationAsOnThePanel) {
  launchSignedIn();
  Peer& lin = peer("30");
  auto chat = openChat("30");
  ASSERT_TRUE(chat);
  auto picker = chat->messageInputView()->emoticonPicker();
  const auto& group = picker->groups().at(0);
  auto still = std::find_if(group.emoticons.begin(), group.emoticons.end(),
                            [](const auto& e) { return e.kind == 0; });
  ASSERT_NE(still, group.emoticons.end());
  picker->pick(static_cast<size_t>(still - group.emoticons.begin()));
  answered([&] { return peerMessages(lin).size() == 1; });
  // lin sends the same emoticon back, as lin's own panel would.
  bool sent = false;
  // Lin sends the same file bytes as full-size kind 0, so both bubbles show the same image.
  lin.kit->core()->conversationService()->sendPicture(
      peerChat(lin), base::readFile(still->file).value_or(""), 0,
      [&](const kits::Error&, const Message&) { sent = true; });
  answered([&] { return sent && chat->messages().size() == 2; });

  // Mine and lin's: each bubble's clear part (a tenth in from the corner, inside the rounding)
  // shows the conversation behind it.
  auto source = ui::Image::imageWithContentsOfFile(still->file);
  ASSERT_TRUE(source);
  // A tenth of the width in from the corner lies inside the image's rounding. The assertion
  // requires that point to be clear in the source.
  int tenth = source->bitmap().width() / 10;
  ASSERT_EQ(source->bitmap().pixel(tenth, tenth) >> 24, 0u);
  for (const Message& m : chat->messages()) {
    SCOPED_TRACE(m.outgoing ? "mine" : "lin's");
    std::shared_ptr<kits::messaging::PictureBubbleView> bubble;
    // Lays the screen out on each poll, until the bubble exists and its image view holds an image.
    answered([&] {
      chat->view()->layoutIfNeeded();
      auto cell = chat->cellForMessage(m.messageId);
      bubble = cell ? std::dynamic_pointer_cast<kits::messaging::PictureBubbleView>(cell->bubble())
                    : nullptr;
      return bubble && bubble->imageView()->image();
    });
    auto drawn = ui::Renderer::renderView(*chat->view());
    ASSERT_TRUE(drawn);
    ui::Rect frame = tvltest::frameIn(*bubble->imageView(), *chat->view());
    // Beside the bubble, away from the avatar.
    double aside = m.outgoing ? frame.minX() - 2 : frame.maxX() + 2;
    ui::Color behind = tvltest::colorAt(*drawn, {aside, frame.midY()});
    // One point past a tenth of the frame in from the top-left lands on the emoticon's clear part.
    // It must match the colour beside the bubble.
    ui::Point clear{frame.minX() + frame.width() / 10 + 1, frame.minY() + frame.height() / 10 + 1};
    EXPECT_TRUE(tvltest::sameColor(tvltest::colorAt(*drawn, clear), behind));
  }
  writePNG("chat_emoticon_pictures.png");
}

TEST_F(MessageHooksTest, OpeningAConversationAgainKeepsOneGroupChatTileAndANewPicker) {
  launchSignedIn();
  auto invitations = tab(kTVLInvitationTabIndex);
  std::shared_ptr<kits::messaging::EmoticonPicker> picker;
  // Three openings on the same stack. Each has exactly one group-chat plugin and a picker
  // different from the previous opening's.
  for (int opening = 0; opening < 3; ++opening) {
    auto chat = openChat("30", invitations);
    ASSERT_TRUE(chat);
    const auto& plugins = chat->messageInputView()->plugins();
    EXPECT_EQ(std::count_if(plugins.begin(), plugins.end(),
                            [](const auto& p) {
                              return std::dynamic_pointer_cast<TVLCreateTribePlugin>(p) != nullptr;
                            }),
              1);
    EXPECT_NE(chat->messageInputView()->emoticonPicker(), picker);
    picker = chat->messageInputView()->emoticonPicker();
  }
  // A tile built on its own has the name "群聊", type 0 and an icon.
  TVLCreateTribePlugin tile;
  EXPECT_EQ(tile.pluginName(), "群聊");
  EXPECT_EQ(tile.pluginType(), 0);
  EXPECT_TRUE(tile.pluginIconImage());
}

TEST_F(MessageHooksTest, APushOpensItsConversationLaterOnLaunchAtOnceFromTheBackground) {
  launchSignedIn();
  finishLaunchRequests();
  auto invitations = tab(kTVLInvitationTabIndex);
  auto chatOnTop = [&](const std::string& peerId) {
    auto chat = top<TVLChatViewController>(kTVLInvitationTabIndex);
    return chat && chat->conversation().peerId == peerId;
  };
  using kits::messaging::testing::deliverPush;

  // Active, without an id, or of another kind: nothing.
  deliverPush({false, 0, "30", ConversationKind::kPerson});
  deliverPush({false, 2, "", ConversationKind::kPerson});
  deliverPush({false, 2, "30", ConversationKind::kCustom});
  settle();
  EXPECT_FALSE(top<TVLChatViewController>(kTVLInvitationTabIndex));

  // A launch by the push waits 0.3 s.
  deliverPush({true, 1, "30", ConversationKind::kPerson});
  // settle(0) lets the kit hand the push over. The push is not shown at 0.29 s, and it is on top
  // at 0.31 s.
  settle(0);  // the kit hands the push over
  settle(0.29);
  EXPECT_FALSE(chatOnTop("30"));
  settle(0.02);
  EXPECT_TRUE(chatOnTop("30"));

  // From the background, at once.
  deliverPush({false, 2, "31", ConversationKind::kPerson});
  settle(0);
  EXPECT_TRUE(chatOnTop("31"));
  EXPECT_EQ(TVLChatKit::sharedInstance()->tempNavigationController(), invitations);
}

TEST_F(MessageHooksTest, APushBeforeTheTabsShowIsIgnored) {
  signIn(1);
  // A first-install launch shows the welcome video before the tabs, so isPreLogined stays false.
  launch(TVLLaunchKindFirstInstall);  // the welcome video plays first
  answered([] {
    return TVLChatKit::sharedInstance()->messagingKit()->core()->loginService()->isCurrentLogined();
  });
  ASSERT_FALSE(TVLChatKit::sharedInstance()->isPreLogined());
  // Even with the kit signed in, a background push that arrives before the tabs are shown opens no
  // conversation.
  kits::messaging::testing::deliverPush({false, 2, "30", ConversationKind::kPerson});
  settle();
  EXPECT_FALSE(top<TVLChatViewController>(kTVLInvitationTabIndex));
}

}  // namespace
}  // namespace chattest
