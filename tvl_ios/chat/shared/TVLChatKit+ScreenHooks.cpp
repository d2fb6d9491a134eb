// What every opening of a conversation installs on its screen: the group-chat tile, the
// emoticon packs, the bubbles of custom messages (invitation cards and notices) and the picture
// menu's "保存".
#include <algorithm>

#include "platform/base/bundle.h"
#include "platform/base/file_io.h"
#include "platform/base/global_queue.h"
#include "platform/base/run_loop.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/emoticons.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/chat/chat_list/TVLBaseBubbleChatViewCustomize.h"
#include "tvl_ios/chat/chat_list/TVLBubbleViewModelCustomize.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/shared/TVLCreateTribePlugin.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

namespace {

using kits::messaging::ConversationViewController;
using kits::messaging::Emoticon;
using kits::messaging::MessageBody;

// Each name is looked up in the main bundle with the "emo" extension; a pack that is not found is
// skipped.
constexpr const char* kEmoticonPacks[] = {"VVmei", "MiaoMiao", "Cat_Girl"};
// Only these two kinds are sent as pictures; every other kind is left alone by the picker's send
// block.
constexpr int kStillEmoticon = 0;
constexpr int kAnimatedEmoticon = 1;

// Reads a picture emoticon's file off the main thread and sends it from the screen: a still one
// as a picture, an animated one as its bytes, so every frame arrives. Nothing when the file
// cannot be read or the screen has gone.
void sendPictureEmoticon(const Emoticon& emoticon,
                         const std::weak_ptr<ConversationViewController>& weak) {
  // Reading the file on a high-priority global queue keeps file I/O off the main thread; the
  // screen is only touched after the hop back to main.
  base::dispatchGlobal(base::QueuePriority::kHigh, [emoticon, weak] {
    std::optional<std::string> data = base::readFile(emoticon.file);
    if (!data) return;
    // The bytes are moved into the main-thread block, and the screen is checked only there,
    // because it may have closed while the file was being read.
    base::dispatchMain([emoticon, weak, bytes = std::move(*data)] {
      auto screen = weak.lock();
      if (!screen) return;
      // Animated emoticons go out as raw bytes so that every frame is kept; a still one is decoded
      // first, and bytes that do not decode send nothing.
      if (emoticon.kind == kAnimatedEmoticon) return screen->sendImageData(bytes);
      if (auto picture = ui::Image::imageWithData(bytes)) screen->sendPicture(picture);
    });
  });
}

}  // namespace

void TVLChatKit::addInputViewPluginToConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  const auto& input = screen->messageInputView();
  if (!input) return;
  // Every opening runs the installers again; the input view keeps its one tile.
  bool hasTile = std::ranges::any_of(input->plugins(), [](const auto& plugin) {
    return std::dynamic_pointer_cast<TVLCreateTribePlugin>(plugin) != nullptr;
  });
  if (!hasTile) input->addPlugin(std::make_shared<TVLCreateTribePlugin>());
}

void TVLChatKit::showCustomEmotionWithConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  const auto& input = screen->messageInputView();
  if (!input) return;
  // Both are captured weakly because the input view holds the picker; capturing the input strongly
  // inside the picker would make a reference cycle.
  std::weak_ptr<ConversationViewController> weakScreen = screen;
  std::weak_ptr<kits::messaging::MessageInputView> weakInput = input;
  auto picker = std::make_shared<kits::messaging::EmoticonPicker>(
      [weakScreen](const Emoticon& emoticon, const std::string&) {
        // An emoticon with text (even of a picture kind) is not sent by this block.
        bool picture = emoticon.kind == kStillEmoticon || emoticon.kind == kAnimatedEmoticon;
        if (picture && emoticon.text.empty()) sendPictureEmoticon(emoticon, weakScreen);
      },
      [weakScreen, weakInput] {
        auto input = weakInput.lock();
        // The send button works only while both the screen and its input view are still alive.
        if (weakScreen.lock() && input) input->sendCurrentText();
      });
  // The new picker takes the old one's place.
  input->setEmoticonPicker(picker);
  // Packs are added in array order, and each pack's groups are added in the order the loader
  // returns them.
  for (const char* pack : kEmoticonPacks) {
    std::optional<std::string> path = base::Bundle::mainBundle().pathForResource(pack, "emo");
    if (!path) continue;
    for (auto& group : kits::messaging::loadEmoticonPack(*path)) picker->addGroup(std::move(group));
  }
}

void TVLChatKit::showCustomMessageWithConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  screen->setViewModelHook([](const kits::messaging::Message& message)
                               -> std::shared_ptr<kits::messaging::BubbleViewModel> {
    // Only custom bodies get the client's view model; every other kind returns null from this
    // hook.
    if (message.body.kind != MessageBody::Kind::kCustom) return nullptr;
    return std::make_shared<TVLBubbleViewModelCustomize>(message);
  });
  std::weak_ptr<ConversationViewController> weakScreen = screen;
  screen->setBubbleHook([weak = weak_from_this(),
                         weakScreen](const std::shared_ptr<kits::messaging::BubbleViewModel>& model)
                            -> std::shared_ptr<kits::messaging::BaseBubbleChatView> {
    // A custom bubble is built only for models made by the view model hook above; every other
    // model returns null.
    if (!std::dynamic_pointer_cast<TVLBubbleViewModelCustomize>(model)) return nullptr;
    auto bubble = std::make_shared<TVLBaseBubbleChatViewCustomize>();
    // The facade and the screen are both captured weakly, so a card that outlives either one
    // simply does nothing when tapped.
    bubble->setGotoDetailBlock([weak, weakScreen](const std::string& inviteID) {
      auto self = weak.lock();
      // A card without an invitation id has nothing to open.
      if (!self || inviteID.empty()) return;
      // The card's own conversation, which need not be the one opened last.
      auto screen = weakScreen.lock();
      auto navigation = screen ? screen->navigationController() : nullptr;
      // Falls back to the stack given at the last opening when this card's screen is gone or has
      // no navigation controller.
      if (!navigation) navigation = self->tempNavigationController();
      if (!navigation) return;
      navigation->pushViewController(
          std::make_shared<TVLInvitationDetailVC>(inviteID, std::nullopt), true);
    });
    return bubble;
  });
}

void TVLChatKit::setMessageMenuToConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  screen->setMenuBlock([weak](const kits::messaging::Message& message) {
    std::vector<ConversationViewController::MenuItem> items;
    // Only picture messages whose fullSizeKind is 0 get "保存"; every other message gets an empty
    // menu.
    if (message.body.kind != MessageBody::Kind::kPicture || message.body.fullSizeKind != 0) {
      return items;
    }
    items.push_back(
        {"保存", [weak](const std::string& messageId, const kits::messaging::ScreenPtr& on) {
           // The message is looked up again by id on the screen the menu runs on, so a message
           // that is gone, or is no longer a picture, saves nothing.
           auto shown = on ? on->messageWithId(messageId) : std::nullopt;
           if (!shown || shown->body.kind != MessageBody::Kind::kPicture) return;
           // The fetch error is ignored; only data that decodes as an image is saved.
           on->fetchFullPicture(messageId, nullptr,
                                [weak](const kits::Error&, const std::string& data) {
                                  auto picture = ui::Image::imageWithData(data);
                                  if (!picture) return;
                                  kits::PhotoAlbum::saveImage(
                                      picture, [weak](const std::optional<kits::Error>& error) {
                                        // If the facade has been released by the time the save
                                        // finishes, no alert is shown.
                                        if (auto self = weak.lock())
                                          self->didFinishSavingWithError(error);
                                      });
                                });
         }});
    return items;
  });
}

void TVLChatKit::didFinishSavingWithError(const std::optional<kits::Error>& error) {
  // Shows the error's message when the save failed, otherwise a fixed success text; in both cases
  // the only button is "OK".
  showAlertViewWithTitle(std::nullopt, error ? error->message : "保存成功，照片已经保存至相册。",
                         "OK", {}, nullptr, nullptr);
}
