/*
 * Handles the registration request. Any answer whose content is an object counts as correct. A
 * success copies the answer's "data" object into userInfo, or an empty object when there is none.
 * A refusal shows the server's message before the base class handles the failure.
 */
#include "tvl_ios/account/register/TVLRegisterAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/account/shared/TVLAccountMessages.h"

TVLRegisterAPIManager::TVLRegisterAPIManager()
    : userInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLRegisterAPIManager::~TVLRegisterAPIManager() = default;

bool TVLRegisterAPIManager::isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) {
  return data.is_object();
}

void TVLRegisterAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // A missing response or missing content reads as null, and the next line turns that into an
  // empty object.
  const base::Value& data = response && response->content()
                                ? base::member(*response->content(), "data")
                                : base::nullValue();
  *userInfo_ = data.is_object() ? data : base::Value::object();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLRegisterAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLShowAnswerAlert(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
