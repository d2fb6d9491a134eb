#include "tvl_ios/network/AIFAnswerConsole.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/redaction.h"

namespace {

constexpr std::string_view kChargeMethod = "interface=PingxxPay&api=ChargeAuth";

const base::RedactionRules& rulesFor(std::string_view methodName) {
  static const base::RedactionRules kCommon{{"imPwd", "password", "pwd", "token"}, {}};
  static const base::RedactionRules kCharge{{"imPwd", "password", "pwd", "token"}, {"data"}};
  return methodName == kChargeMethod ? kCharge : kCommon;
}

}  // namespace

std::string AIFAnswerConsoleText(std::string_view methodName, const base::Value* content,
                                 size_t bodyLength) {
  if (!content) return "<body of " + std::to_string(bodyLength) + " bytes, not JSON>";
  return base::redactedJson(*content, rulesFor(methodName));
}

void AIFPrintAnswer(std::string_view methodName, const base::Value* content, size_t bodyLength) {
  base::logLine(base::LogLevel::kDebug, AIFAnswerConsoleText(methodName, content, bodyLength));
}

std::string AIFMethodNameOfURL(std::string_view url) {
  size_t at = url.rfind("interface=");
  if (at == std::string_view::npos || at == 0 || (url[at - 1] != '&' && url[at - 1] != '?')) {
    return "";
  }
  return std::string(url.substr(at));
}
