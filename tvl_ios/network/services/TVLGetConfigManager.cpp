/*
 * Fetches the server configuration. On success the answer's data is copied into data_ before the
 * base class handles the response; on failure the answer's message is logged first.
 */
#include "tvl_ios/network/services/TVLGetConfigManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

std::shared_ptr<TVLGetConfigManager> TVLGetConfigManager::create() {
  return makeManager<TVLGetConfigManager>();
}

TVLGetConfigManager::TVLGetConfigManager()
    : data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLGetConfigManager::~TVLGetConfigManager() = default;

void TVLGetConfigManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // This runs before the base handling, so data() already holds the new answer when that handling
  // proceeds.
  keepAnswerData(*data_);
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetConfigManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerMessage(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
