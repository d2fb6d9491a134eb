/*
 * Validates the login parameters and handles both login answers. The login keeps a copy of an
 * object "data" as the user record, while the login-time report only prints it. Both alert a
 * refusal. loginAnswerData returns null for a missing response or content, so the is_object()
 * tests also cover that case.
 */
#include "tvl_ios/account/shared/TVLLoginAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"

namespace {
const base::Value& loginAnswerData(const AIFURLResponsePtr& response) {
  if (!response || !response->content()) return base::nullValue();
  return base::member(*response->content(), "data");
}
}  // namespace

// Starts as an empty object, so userInfo() is an object even before any login succeeds.
TVLLoginAPIManager::TVLLoginAPIManager()
    : userInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLLoginAPIManager::~TVLLoginAPIManager() = default;

// Checks run in this order: phone present, phone well formed, password present. The first failure
// toasts and stops, so a malformed number is reported before a missing password.
bool TVLLoginAPIManager::isCorrectWithParamsData(RTAPIBaseManager&, const base::Value& params) {
  if (TVLIsMissingParam(params, "phone")) {
    TVLShowParamToast("请输入手机号码!");
    return false;
  }
  if (!TVLIsAccountPhoneNumber(base::stringValue(params, "phone"))) {
    TVLShowParamToast("请输入正确的手机号码!");
    return false;
  }
  if (TVLIsMissingParam(params, "password")) {
    TVLShowParamToast("请输入密码!");
    return false;
  }
  return true;
}

void TVLLoginAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = loginAnswerData(response);
  // A "data" that is not an object keeps the previous record rather than clearing it.
  if (data.is_object()) *userInfo_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLLoginAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

void TVLLoginTimeManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = loginAnswerData(response);
  // The report's data is only printed; nothing is kept on the manager.
  if (data.is_object()) TVLLog::info("%@", AIFLogLineText("data:", methodName(), data));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLLoginTimeManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
