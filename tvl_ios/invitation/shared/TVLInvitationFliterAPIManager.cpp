/*
 * Plugs into the base manager's request flow: it serves as its own parameter source, logs on
 * success and shows a toast on failure.
 */
#include "tvl_ios/invitation/shared/TVLInvitationFliterAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

base::Value TVLInvitationFliterAPIManager::paramsForApi(RTAPIBaseManager&) {
  // An empty dictionary, so the request sends no fields.
  return base::Value::object();
}

void TVLInvitationFliterAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  base::logLine(base::LogLevel::kDebug,
                AIFLogLineText("data:", methodName(), base::member(fetchedRawData(), "data")));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLInvitationFliterAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  // The base handling runs first; an answer without message text shows no toast.
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  std::string message = AIFAnswerTextMessage(response);
  if (!message.empty()) {
    kits::ToastView::makeToastOnKeyWindow(message, kits::ToastView::kDefaultDuration,
                                          kits::ToastPosition::Bottom);
  }
}
