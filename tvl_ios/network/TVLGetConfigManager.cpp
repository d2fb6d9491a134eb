/*
 * Keeps the config dictionary from successful answers and logs failures. Each hook does its own
 * step before the base hook, so the stored data is in place when the base hook runs.
 */
#include "tvl_ios/network/TVLGetConfigManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

std::shared_ptr<TVLGetConfigManager> TVLGetConfigManager::create() {
  return makeManager<TVLGetConfigManager>();
}

// data_ starts as an empty object, so readers get a dictionary before any answer arrives.
TVLGetConfigManager::TVLGetConfigManager()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLGetConfigManager::~TVLGetConfigManager() = default;

void TVLGetConfigManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // A "data" that is not an object leaves the previous dictionary in place.
  if (data.is_object()) *data_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetConfigManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  base::logLine(base::LogLevel::kInfo,
                base::format("error:%@", base::Value(AIFAnswerMessage(response))));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
