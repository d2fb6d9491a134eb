/*
 * Validates and reacts to the captcha requests. The shared captcha-request base checks the phone
 * number before sending and shows a success "msg" in an alert. On failure it either alerts or, for
 * the already-registered text, stores that text for the screen to read. The captcha check requires
 * three fields and alerts any refusal, and every hook ends by calling RTAPIBaseManager's own hook.
 */
#include "tvl_ios/account/shared/TVLCaptchaAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

bool TVLCaptchaRequestManager::isCorrectWithParamsData(RTAPIBaseManager&,
                                                       const base::Value& params) {
  if (TVLIsAccountPhoneNumber(base::stringValue(params, "phone"))) return true;
  TVLShowParamToast("请输入正确的手机号码!");
  return false;
}

long long TVLCaptchaRequestManager::loadData() {
  // Cleared before each send, so failedMessage() reflects only this request's answer.
  failedMessage_.clear();
  return RTAPIBaseManager::loadData();
}

void TVLCaptchaRequestManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    // Only a string "msg" under "data" is shown; any other shape of answer shows nothing.
    const base::Value& message = base::member(base::member(*response->content(), "data"), "msg");
    if (message.is_string()) TVLShowMessageAlert(message.get<std::string>());
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLCaptchaRequestManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // Only an exact match of the already-registered text stays silent; any other text goes to an
  // alert.
  if (message == kTVLPhoneAlreadyRegistered) {
    failedMessage_ = message;
  } else {
    TVLShowMessageAlert(message);
  }
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

bool TVLCheckCaptchaAPIManager::isCorrectWithParamsData(RTAPIBaseManager&,
                                                        const base::Value& params) {
  // Fields are checked in the order phone, captcha, password, so only the first missing one is
  // toasted.
  for (const auto& [key, message] :
       {std::pair{"phone", "请输入手机号码!"}, std::pair{"captcha", "请输入验证码!"},
        std::pair{"password", "请输入密码!"}}) {
    if (TVLIsMissingParam(params, key)) {
      TVLShowParamToast(message);
      return false;
    }
  }
  return true;
}

void TVLCheckCaptchaAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
