/*
 * Keeps the answer's "data" in a heap-held dictionary that starts empty, and replaces it only when
 * the answer holds a dictionary.
 */
#include "tvl_ios/activity/shared/TVLInviteTimeAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

TVLInviteTimeAPIManager::TVLInviteTimeAPIManager()
    : filterDataSource_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInviteTimeAPIManager::~TVLInviteTimeAPIManager() = default;

void TVLInviteTimeAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // The copy is made before the base hook, so the options are already current when it runs.
  if (data.is_object()) *filterDataSource_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
