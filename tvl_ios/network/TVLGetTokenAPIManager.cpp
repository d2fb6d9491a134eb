/*
 * Fetches a token. A success copies an object "data" into data_ before the base hook, and a
 * failure logs the answer's message before it. latestToken reads the token from the latest raw
 * answer rather than from data_.
 */
#include "tvl_ios/network/TVLGetTokenAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

std::shared_ptr<TVLGetTokenAPIManager> TVLGetTokenAPIManager::create() {
  return makeManager<TVLGetTokenAPIManager>();
}

// data_ holds an empty object until a success brings a dictionary.
TVLGetTokenAPIManager::TVLGetTokenAPIManager()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLGetTokenAPIManager::~TVLGetTokenAPIManager() = default;

void TVLGetTokenAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // A success whose "data" is not an object keeps the earlier copy in data_.
  if (data.is_object()) *data_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetTokenAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  base::logLine(base::LogLevel::kInfo,
                base::format("error:%@", base::Value(AIFAnswerMessage(response))));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

std::string TVLGetTokenAPIManager::latestToken() const {
  // Read from the latest answer itself, so an answer without a token never reuses an older one.
  const base::Value& token = base::member(base::member(fetchedRawData(), "data"), "token");
  // A number or a missing token gives "".
  return token.is_string() ? token.get<std::string>() : "";
}
