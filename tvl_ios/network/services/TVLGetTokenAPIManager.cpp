/*
 * Requests an upload token. On success the answer's data is copied into data_, and on failure its
 * message is logged; in both cases this happens before the base class handles the response.
 */
#include "tvl_ios/network/services/TVLGetTokenAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

std::shared_ptr<TVLGetTokenAPIManager> TVLGetTokenAPIManager::create() {
  return makeManager<TVLGetTokenAPIManager>();
}

TVLGetTokenAPIManager::TVLGetTokenAPIManager()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLGetTokenAPIManager::~TVLGetTokenAPIManager() = default;

void TVLGetTokenAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  keepAnswerData(*data_);
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetTokenAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerMessage(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

std::string TVLGetTokenAPIManager::latestToken() const {
  // Read from the latest answer itself, so an answer without a token never reuses an older one.
  const base::Value& token = base::member(base::member(fetchedRawData(), "data"), "token");
  // A token that is present but not a string, such as a number, also yields "".
  return token.is_string() ? token.get<std::string>() : "";
}
