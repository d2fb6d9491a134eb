#include "tvl_ios/network/request/AIFAnswerMessage.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

std::string AIFAnswerMessage(const AIFURLResponsePtr& response) {
  if (!response || !response->content()) return "";
  return base::stringValue(*response->content(), "msg");
}

std::string AIFAnswerTextMessage(const AIFURLResponsePtr& response) {
  if (!response || !response->content()) return "";
  const base::Value& msg = base::member(*response->content(), "msg");
  return msg.is_string() ? msg.get<std::string>() : "";
}
