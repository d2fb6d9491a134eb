/*
 * Reads the credit answers and reports refusals. Both reward managers pull "credit" out of an
 * object "data", one as text and one as a number, and alert a refusal's message. The deduction
 * manager accepts any object answer and toasts a non-empty refusal. Each success hook stores its
 * value before calling RTAPIBaseManager's hook.
 */
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

namespace {

// A null response or null content gives the shared null value, so callers can test is_object()
// without checks of their own.
const base::Value& answerData(const AIFURLResponsePtr& response) {
  return response && response->content() ? base::member(*response->content(), "data")
                                         : base::nullValue();
}

}  // namespace

void TVLGetCreditAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = answerData(response);
  if (data.is_object()) {
    const base::Value& credit = base::member(data, "credit");
    // A numeric credit such as 5 becomes "", not "5"; only a string value is kept.
    credit_ = credit.is_string() ? credit.get<std::string>() : "";
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetCreditAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

void TVLOpenGetCreditAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = answerData(response);
  // A "data" that is not an object leaves the previous amount untouched.
  if (data.is_object()) credit_ = base::longLongValue(base::member(data, "credit"));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLOpenGetCreditAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

bool TVLChatDeductionAPIManager::isCorrectWithCallBackData(RTAPIBaseManager&,
                                                           const base::Value& data) {
  return data.is_object();
}

void TVLChatDeductionAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // The base failure handling runs before the toast here, the reverse of the other failure hooks
  // in this file.
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  std::string message = AIFAnswerTextMessage(response);
  // An empty message shows no toast.
  if (!message.empty()) kits::ToastView::makeToastOnKeyWindow(message);
}
