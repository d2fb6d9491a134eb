/*
 * Keeps the dictionary "data" of each successful init answer in the heap-held value that
 * dataSource() returns, and leaves the earlier value when an answer has none there.
 */
#include "tvl_ios/invitation/form/TVLUpdateInviteAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

TVLUpdateInviteInitAPIManager::TVLUpdateInviteInitAPIManager()
    : dataSource_(std::make_unique<base::Value>()) {}

TVLUpdateInviteInitAPIManager::~TVLUpdateInviteInitAPIManager() = default;

void TVLUpdateInviteInitAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // A missing response or content skips the store, and the base handling still runs.
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) *dataSource_ = data;
  }
  TVLToastOnFailureAPIManager::beforePerformSuccessWithResponse(response);
}
