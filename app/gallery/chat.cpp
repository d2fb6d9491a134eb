// Gallery entries of the chat module: the chat tab in its three empty states and with
// conversations, the one-to-one, tribe and feedback conversations, a send the relay refuses as
// too large, a conversation with an
// invitation card and a notice, and the new-message settings. The conversations are
// real: people of the built-in devserver's relay, each a kit of its own, write to a gallery
// user, so the entries need the built-in server (with another one they show empty screens).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"

#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/app_directories.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/chat/chat_list/TVLChatListViewController.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/new_message_settings/TVLNewMsgNotifyViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/shell/shared/TVLSupportAccount.h"
#include "tvl_ios/ui/pictures/UIImage+TVLColor.h"

namespace client {
namespace {

using kits::messaging::Conversation;
using kits::messaging::MessagingKit;
using kits::messaging::Person;

// The relay ID of the gallery's own user, the receiver of every conversation.
constexpr char kMe[] = "gallery_me";
// The real-time limit of each wait on the relay.
constexpr double kRelaySeconds = 5;

// Signs `status` in for the entry (-1: nobody); whoever was signed in before is back once the
// picture is taken.
void accountForEntry(GalleryStage& stage, long long status) {
  // Only the user ID is kept. A later restore signs that ID back in without the rest of the
  // earlier user info.
  std::string before = TVLUserPassport::getUserID();
  if (status < 0) {
    TVLUserPassport::logout();
  } else {
    TVLUserPassport::storageUserInfo(
        {{"userID", "12"}, {"userName", "小明"}, {"accountStatus", status}});
  }
  // A null pointer with a deleter: the deleter runs when the stage lets go of what it keeps, which
  // restores the earlier user or signs out if there was none.
  stage.keepAlive(std::shared_ptr<void>(nullptr, [before](void*) {
    if (before.empty()) {
      TVLUserPassport::logout();
    } else {
      TVLUserPassport::storageUserInfo({{"userID", before}});
    }
  }));
}

// A kit of the person `id`, signed in at the relay (null when the relay did not answer).
std::shared_ptr<MessagingKit> signedInKit(GalleryStage& stage, const std::string& id,
                                          const std::string& name) {
  // Each person gets a kit with its own directory under home/gallery_messaging/<id>, so several
  // kits can be signed in side by side without sharing storage.
  auto kit = std::make_shared<MessagingKit>(
      base::Settings::shared().string("messaging.app_key"),
      kits::messaging::KitOptions{"", base::AppDirectories::home() + "/gallery_messaging/" + id});
  // The login asks this block for its info, which answers with the given ID and name.
  kit->core()->loginService()->setFetchLoginInfoBlock([id, name](auto reply) {
    reply(kits::messaging::LoginInfo{true, id, "gallery", name});
  });
  bool done = false;
  kit->core()->loginService()->asyncLoginWithCompletion([&](const kits::Error&) { done = true; });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  // Kept alive even when the login failed, so the kit lasts until the picture is taken.
  stage.keepAlive(kit);
  return kit->core()->loginService()->isCurrentLogined() ? kit : nullptr;
}

// `from` writes `texts` to `to`, who waits until the last one has arrived.
void write(GalleryStage& stage, MessagingKit& from, MessagingKit& to,
           const std::vector<std::string>& texts) {
  auto outgoing = from.core()->conversationService();
  const auto& me = to.core()->loginService()->currentLoginedPerson();
  // The conversation is opened on the sender's side, with the receiver's person.
  auto chat = outgoing->fetchOrCreatePersonConversation(Person(me->personId(), from.appKey()));
  if (!chat) return;
  for (const auto& text : texts) outgoing->sendText(chat->conversationId, text, {}, nullptr);
  // On the receiving side the conversation ID is "p:" plus the sender's person ID. The wait ends
  // when its latest content equals the last text; for {"a", "b"} it waits for "b".
  std::string mine = "p:" + from.core()->loginService()->currentLoginedPerson()->personId();
  stage.waitUntil(
      [&] {
        auto got = to.core()->conversationService()->conversationById(mine);
        return got && got->latestContent == texts.back();
      },
      kRelaySeconds);
}

// The chat tab's screen in the plain navigation the root controller gives it.
std::shared_ptr<TVLChatListViewController> showChatTab(GalleryStage& stage,
                                                       std::shared_ptr<MessagingKit> kit) {
  // A null kit gives the list with no conversations, as the empty states use.
  auto list =
      kits::messaging::ConversationListController::makeControllerWithKit<TVLChatListViewController>(
          std::move(kit));
  auto navigation = std::make_shared<ui::NavigationController>(list);
  // A 16-point system font and white title text.
  navigation->navigationBar()->setTitleTextAttributes(
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
       {ui::ForegroundColorAttributeName, ui::Color::whiteColor()}});
  stage.show(navigation);
  return list;
}

void emptyChatTab(GalleryStage& stage, long long status) {
  accountForEntry(stage, status);
  showChatTab(stage, nullptr);
}

void chatTabWithConversations(GalleryStage& stage) {
  accountForEntry(stage, 1);
  auto me = signedInKit(stage, kMe, "小明");
  auto lin = signedInKit(stage, "gallery_lin", "小林");
  auto wang = signedInKit(stage, "gallery_wang", "老王");
  // If any of the three logins failed, the empty tab is shown instead.
  if (!me || !lin || !wang) {
    showChatTab(stage, nullptr);
    return;
  }
  write(stage, *lin, *me, {"周末一起去爬山吗？"});
  write(stage, *wang, *me, {"明天几点出发", "我带水和零食"});
  auto list = showChatTab(stage, me);
  // Waits for both senders' conversations to reach the list before the picture.
  stage.waitUntil([&] { return list->conversations().size() >= 2; }, kRelaySeconds);
}

// A conversation screen as the facade makes it, pushed on a plain navigation.
std::shared_ptr<TVLChatViewController> showConversation(GalleryStage& stage,
                                                        std::shared_ptr<MessagingKit> kit,
                                                        const Conversation& conversation) {
  auto chat =
      kits::messaging::ConversationViewController::makeControllerWithKit<TVLChatViewController>(
          kit, conversation);
  // Plugins and a light grey background are set before the screen is shown.
  chat->addDefaultPlugins();
  chat->setBackgroundImage(
      createImageWithColor(ui::Color::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1)));
  // An empty controller sits under the chat screen, so the pushed chat has a back button in its
  // bar. The push is not animated and is followed by a settle.
  auto navigation =
      std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
  stage.show(navigation);
  navigation->pushViewController(chat, false);
  stage.settle();
  return chat;
}

void personConversation(GalleryStage& stage) {
  auto me = signedInKit(stage, kMe, "小明");
  auto lin = signedInKit(stage, "gallery_lin", "小林");
  // Without both logins, the stage stays empty.
  if (!me || !lin) return;
  write(stage, *lin, *me, {"周末一起去爬山吗？", "早上八点在地铁站见"});
  auto chat = me->core()->conversationService()->fetchOrCreatePersonConversation(
      Person("gallery_lin", me->appKey()));
  if (chat) showConversation(stage, me, *chat);
}

// A line, then one over the relay's size limit sent from the screen: its failed mark and reason.
void tooLargeSend(GalleryStage& stage) {
  auto me = signedInKit(stage, kMe, "小明");
  auto lin = signedInKit(stage, "gallery_lin", "小林");
  if (!me || !lin) return;
  write(stage, *lin, *me, {"把游记发我看看？"});
  auto conversation = me->core()->conversationService()->fetchOrCreatePersonConversation(
      Person("gallery_lin", me->appKey()));
  if (!conversation) return;
  auto chat = showConversation(stage, me, *conversation);
  // Repeats the sentence until the text is at least 80 × 1024 bytes; size counts UTF-8 bytes, not
  // characters.
  std::string diary;
  while (diary.size() < 80 * 1024) diary += "第一天，我们从山脚出发，一路走走停停。";
  bool failed = false;
  // Sent through the screen rather than the service, so the failure shows on the bubble. Only a
  // nonzero error code sets failed.
  chat->sendText(diary, [&](const kits::Error& error, const auto&) { failed = error.code != 0; });
  stage.waitUntil([&] { return failed; }, kRelaySeconds);
  stage.settle();
}

void tribeConversation(GalleryStage& stage) {
  auto me = signedInKit(stage, kMe, "小明");
  if (!me) return;
  std::optional<kits::messaging::Tribe> made;
  bool done = false;
  me->core()->tribeService()->createTribe({"周末登山", "", 1},
                                          [&](const auto& tribe, const kits::Error&) {
                                            // made is set whenever the callback runs, so only a
                                            // missing answer stops the entry below.
                                            made = tribe;
                                            done = true;
                                          });
  stage.waitUntil([&] { return done; }, kRelaySeconds);
  if (!made) return;
  auto chat = me->core()->conversationService()->fetchOrCreateTribeConversation(*made);
  if (!chat) return;
  bool sent = false;
  // The text's completion is awaited before the screen opens, so the conversation opens with it
  // already there.
  me->core()->conversationService()->sendText(chat->conversationId, "大家周六见！", {},
                                              [&](const auto&, const auto&) { sent = true; });
  stage.waitUntil([&] { return sent; }, kRelaySeconds);
  showConversation(stage, me, *chat);
}

void feedbackConversation(GalleryStage& stage) {
  auto me = signedInKit(stage, kMe, "小明");
  if (!me) return;
  // Nothing is sent here; the conversation with kTVLSupportPersonId opens empty.
  auto chat = me->core()->conversationService()->fetchOrCreatePersonConversation(
      Person(kTVLSupportPersonId, me->appKey()));
  if (chat) showConversation(stage, me, *chat);
}

// The service's custom messages to the user from 小林: an invitation card and a notice.
void customMessagesConversation(GalleryStage& stage) {
  auto me = signedInKit(stage, kMe, "小明");
  if (!me || !stage.server()) return;
  auto chat = me->core()->conversationService()->fetchOrCreatePersonConversation(
      Person("gallery_lin", me->appKey()));
  if (!chat) return;
  auto screen = showConversation(stage, me, *chat);
  // Hooked to the screen before anything is posted, so the posted messages show in their custom
  // form.
  TVLChatKit::sharedInstance()->showCustomMessageWithConversationController(screen);
  // Each post wraps its data under "data" and sends it to the relay as a JSON string from
  // "gallery_lin" to kMe. Then it waits until a message with the returned ID is on the screen.
  auto post = [&](const base::Value& data) {
    base::Value content = {{"data", data}};
    auto posted = stage.server()->messagingRelay().postSystemMessage(
        "gallery_lin", kMe, false,
        {{"type", "custom"}, {"content", base::dumpJson(content)}, {"summary", "邀请"}});
    if (posted.code != 0) return;  // nothing will come; the page shows what did
    std::string id = posted.data["id"];
    stage.waitUntil([&] { return screen->messageWithId(id).has_value(); }, kRelaySeconds);
  };
  // The card has state "1"; the notice that follows has state "0".
  post({{"state", "1"},
        {"summary", "小林邀请你参加"},
        {"userImg", stage.server()->webURL() + "/people/photo_cafe.png"},
        {"title", "周末一起看电影"},
        {"invtieTime", "12月20日 19:30"},
        {"inviteID", "501"}});
  post({{"state", "0"}, {"message", "小林已同意你的报名，快去聊聊吧。"}});
  stage.settle();  // the avatar
}

// The new-message settings with receiving on or off; the stored switches are back afterwards.
void newMessageSettings(GalleryStage& stage, bool receive) {
  // Reads all three switches before changing them; the deleter writes them back when the stage
  // lets go of what it keeps.
  base::Value before[] = {TVLUserPassport::isReceiveNewMsg(), TVLUserPassport::isVoice(),
                          TVLUserPassport::isShakeOn()};
  stage.keepAlive(std::shared_ptr<void>(nullptr, [before](void*) {
    TVLUserPassport::setIsReceiveNewMsg(before[0]);
    TVLUserPassport::setIsVoice(before[1]);
    TVLUserPassport::setIsShakeOn(before[2]);
  }));
  // Receiving also decides the sound switch, while vibration stays off in both entries.
  TVLUserPassport::setIsReceiveNewMsg(receive ? "1" : "0");
  TVLUserPassport::setIsVoice(receive ? "1" : "0");
  TVLUserPassport::setIsShakeOn("0");
  push(stage, std::make_shared<TVLNewMsgNotifyViewController>());
}

}  // namespace

void registerChatEntries(GalleryRegistry& registry) {
  // The status -1 signs nobody in; 2 and 1 are the other two empty tabs.
  registry.add({"chat_tab_signed_out", "the chat tab signed out: the sign-in button",
                [](GalleryStage& stage) { emptyChatTab(stage, -1); }});
  registry.add({"chat_tab_unactivated",
                "the chat tab of an account not yet activated: the activation button",
                [](GalleryStage& stage) { emptyChatTab(stage, 2); }});
  registry.add({"chat_tab_empty", "the chat tab of an activated account without conversations",
                [](GalleryStage& stage) { emptyChatTab(stage, 1); }});
  registry.add({"chat_tab_conversations", "the chat tab with two conversations and unread counts",
                chatTabWithConversations});
  registry.add({"chat_person", "a one-to-one conversation: the dark bar with the profile button",
                personConversation});
  registry.add(
      {"chat_send_too_large",
       "a send over the relay's size limit: the failed mark and its reason under the bubble",
       tooLargeSend});
  registry.add({"chat_tribe", "a tribe conversation: the dark bar with the tribe button",
                tribeConversation});
  registry.add(
      {"chat_feedback", "the feedback conversation: only the back button", feedbackConversation});
  registry.add({"chat_custom_messages",
                "a conversation with an invitation card and a text notice from the service",
                customMessagesConversation});
  registry.add({"new_message_settings_on",
                "the new-message settings receiving: sound on, vibration off",
                [](GalleryStage& stage) { newMessageSettings(stage, true); }});
  registry.add({"new_message_settings_off",
                "the new-message settings not receiving: the sound and vibration rows hidden",
                [](GalleryStage& stage) { newMessageSettings(stage, false); }});
}

}  // namespace client
