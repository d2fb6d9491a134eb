/*
 * Keeps the form-defaults answer: loadData clears the answered flag, and each success copies a
 * dictionary "data" into the data source before the base class handles the response.
 */
#include "tvl_ios/invitation/form/TVLInviteInitAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

TVLInviteInitAPIManager::TVLInviteInitAPIManager() : dataSource_(std::make_unique<base::Value>()) {}

TVLInviteInitAPIManager::~TVLInviteInitAPIManager() = default;

long long TVLInviteInitAPIManager::loadData() {
  answered_ = false;
  return RTAPIBaseManager::loadData();
}

void TVLInviteInitAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) *dataSource_ = data;
  }
  // Set even when "data" is missing or not a dictionary, in which case the earlier data source
  // stays.
  answered_ = true;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
