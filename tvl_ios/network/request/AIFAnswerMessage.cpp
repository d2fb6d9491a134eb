/*
 * Reads the "msg" member of an answer's JSON content, either as log text of any kind or as screen
 * text only when it is a non-empty string.
 */
#include "tvl_ios/network/request/AIFAnswerMessage.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

std::string AIFAnswerMessage(const AIFURLResponsePtr& response) {
  if (!response || !response->content()) return "";
  return base::stringValue(*response->content(), "msg");
}

std::string AIFAnswerTextMessage(const AIFURLResponsePtr& response) {
  if (!response) return "";
  const base::Value& msg =
      response->content() ? base::member(*response->content(), "msg") : base::nullValue();
  if (msg.is_string() && !msg.get_ref<const std::string&>().empty()) return msg.get<std::string>();
  // When msg is unusable, the busy text is returned only for HTTP 503; any other status gives "".
  return response->httpStatus() == 503 ? kTVLServerBusyMessage : "";
}
