/*
 * Logs server answers with sensitive fields redacted. AIFPrintAnswer hands each line to a
 * one-thread queue, AIFAnswerConsoleText redacts by method name, and AIFMethodNameOfURL extracts
 * that name from a URL.
 */
#include "tvl_ios/network/AIFAnswerConsole.h"

#include <nlohmann/json.hpp>

#include "platform/base/global_queue.h"
#include "platform/base/log_sink.h"
#include "platform/base/redaction.h"
#include "platform/base/settings.h"

namespace {

constexpr std::string_view kChargeMethod = "interface=PingxxPay&api=ChargeAuth";

const base::RedactionRules& rulesFor(std::string_view methodName) {
  static const base::RedactionRules kCommon{{"imPwd", "password", "pwd", "token"}, {}};
  // Only the charge method adds "data" to the second list of its rules; every other method uses
  // the common rules.
  static const base::RedactionRules kCharge{{"imPwd", "password", "pwd", "token"}, {"data"}};
  return methodName == kChargeMethod ? kCharge : kCommon;
}

// One thread, so lines keep the order of the answers. Created after the settings the log sink
// reads, so at exit it is drained and joined before they go.
base::GlobalQueue& printer() {
  base::Settings::shared();
  static base::GlobalQueue queue(1);
  return queue;
}

}  // namespace

std::string AIFAnswerConsoleText(std::string_view methodName, const base::Value* content,
                                 size_t bodyLength) {
  // With no parsed content, only the body's length is printed.
  if (!content) return "<body of " + std::to_string(bodyLength) + " bytes, not JSON>";
  return base::redactedJson(*content, rulesFor(methodName));
}

void AIFPrintAnswer(std::string methodName, std::shared_ptr<const base::Value> content,
                    size_t bodyLength) {
  // The lambda owns the name and a shared reference to the content, so both outlive the caller.
  printer().dispatch(base::QueuePriority::kDefault, [methodName = std::move(methodName),
                                                     content = std::move(content), bodyLength] {
    base::logLine(base::LogLevel::kDebug,
                  AIFAnswerConsoleText(methodName, content.get(), bodyLength));
  });
}

std::string AIFMethodNameOfURL(std::string_view url) {
  size_t at = url.rfind("interface=");
  // The last "interface=" counts only after '&' or '?'. Example: "h/x?interface=A&api=B" gives
  // "interface=A&api=B", while "xinterface=A" gives "".
  if (at == std::string_view::npos || at == 0 || (url[at - 1] != '&' && url[at - 1] != '?')) {
    return "";
  }
  return std::string(url.substr(at));
}
