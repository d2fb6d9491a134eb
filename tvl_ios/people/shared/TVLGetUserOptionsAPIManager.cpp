/*
 * Keeps the options dictionary from each successful answer and prints the message of a refused
 * one; both hooks end by calling the base hook.
 */
#include "tvl_ios/people/shared/TVLGetUserOptionsAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

TVLGetUserOptionsAPIManager::TVLGetUserOptionsAPIManager()
    : dataSurce_(std::make_unique<base::Value>(base::Value::object())) {}

TVLGetUserOptionsAPIManager::~TVLGetUserOptionsAPIManager() = default;

void TVLGetUserOptionsAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // Reads the response's own content rather than fetchedRawData; with no response or no content,
  // the options stay unchanged.
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) *dataSurce_ = data;
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetUserOptionsAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
