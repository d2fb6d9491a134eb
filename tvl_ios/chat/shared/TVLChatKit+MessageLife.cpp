// What the facade does to messages the user sends: the banned-phrase filter.
#include <nlohmann/json.hpp>

#include "tvl_ios/chat/shared/TVLChatKit.h"

namespace {

// Each entry is matched as a raw substring of the text, so adding an entry widens the filter.
constexpr const char* kBannedPhrases[] = {"法轮功"};

bool containsBannedPhrase(const std::string& text) {
  for (const char* phrase : kBannedPhrases) {
    if (text.find(phrase) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// Registers only a weak reference with the service, and does nothing when there is no kit.
void TVLChatKit::listenMyMessageLife() {
  if (!messagingKit_) return;
  messagingKit_->core()->conversationService()->addMessageLifeDelegate(
      std::weak_ptr<kits::messaging::MessageLifeDelegate>(shared_from_this()), 1);
}

// Returns nullopt to leave the message as it is, which applies to non-text messages and to text
// without a banned phrase. Otherwise it returns a copy whose body is replaced by a notice and
// which carries the kit's save-only control flag.
std::optional<kits::messaging::Message> TVLChatKit::messageLifeWillSend(
    const kits::messaging::Message& message) {
  using kits::messaging::MessageBody;
  if (message.body.kind != MessageBody::Kind::kText) return std::nullopt;
  if (!containsBannedPhrase(message.body.text)) return std::nullopt;
  kits::messaging::Message notice = message;
  notice.body = MessageBody::makeNotice("消息包含违禁词语");
  notice.controlParameters = {{kits::messaging::kControlSaveOnly, true}};
  return notice;
}
