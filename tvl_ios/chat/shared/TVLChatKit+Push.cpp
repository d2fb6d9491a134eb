// Opening the conversation of a tapped push notification on the invitations tab's stack.
#include "platform/base/run_loop.h"
#include "platform/kits/messaging/messaging_api.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"

namespace {

using kits::messaging::ConversationKind;
using kits::messaging::PushResult;

// A launch by the push waits for the tabs to settle first.
constexpr double kColdLaunchDelay = 0.3;
constexpr int kApplicationStateActive = 0;

// Opens the push's conversation (its id is the person's or the tribe's) once the main tabs are
// up; other kinds open nothing.
void openPushedConversation(const std::weak_ptr<TVLChatKit>& weak, const PushResult& push) {
  auto self = weak.lock();
  if (!self || !self->isPreLogined() || !self->messagingKit()) return;
  const auto& kit = *self->messagingKit();
  auto conversations = kit.core()->conversationService();
  std::optional<kits::messaging::Conversation> conversation;
  if (push.conversationKind == ConversationKind::kPerson) {
    conversation = conversations->fetchOrCreatePersonConversation(
        kits::messaging::Person(push.conversationId, kit.appKey()));
  } else if (push.conversationKind == ConversationKind::kTribe) {
    conversation = conversations->fetchOrCreateTribeConversation({push.conversationId, "", "", ""});
  }
  if (!conversation) return;
  self->openConversationViewControllerWithConversation(*conversation,
                                                       self->conversationNavigationController());
}

}  // namespace

void TVLChatKit::handleAPNSPush() {
  kits::messaging::MessagingAPI::sharedInstance().pushService().addPushHandlingBlock(
      [weak = weak_from_this()](const PushResult& push) {
        bool knownKind = push.conversationKind == ConversationKind::kPerson ||
                         push.conversationKind == ConversationKind::kTribe;
        if (push.conversationId.empty() || !knownKind) return;
        if (push.launching) {
          base::dispatchAfter(kColdLaunchDelay,
                              [weak, push] { openPushedConversation(weak, push); });
        } else if (push.applicationState != kApplicationStateActive) {
          openPushedConversation(weak, push);
        }
      },
      description(), 1);
}
