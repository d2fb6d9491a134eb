// What the facade does to messages the user sends: the banned-phrase filter, and the two
// operations nothing calls (a greeting card and a customer-service person).
#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"

namespace {

constexpr const char* kBannedPhrases[] = {"法轮功"};

bool containsBannedPhrase(const std::string& text) {
  for (const char* phrase : kBannedPhrases) {
    if (text.find(phrase) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void TVLChatKit::listenMyMessageLife() {
  if (!messagingKit_) return;
  messagingKit_->core()->conversationService()->addMessageLifeDelegate(
      std::weak_ptr<kits::messaging::MessageLifeDelegate>(shared_from_this()), 1);
}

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

void TVLChatKit::sendCustomMessageWithConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  screen->sendCustomMessage(
      "Hi", "您收到一个招呼",
      [](double progress) {
        base::logLine(base::LogLevel::kInfo, base::format("消息发送进度:%lf", progress));
      },
      [](const kits::Error& error, const kits::messaging::Message&) {
        base::logLine(base::LogLevel::kInfo, error.code == 0 ? "消息发送成功！" : "消息发送失败!");
      });
}

kits::messaging::Person TVLChatKit::fetchEServicePersonWithPersonId(
    const std::string& personId, const std::string& /*groupId*/) const {
  // The kit's persons carry no customer-service group; the person within the kit's key stands
  // for it.
  return kits::messaging::Person(personId, messagingKit_ ? messagingKit_->appKey() : "");
}
