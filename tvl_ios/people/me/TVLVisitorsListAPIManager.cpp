/*
 * Keeps the visitors request's last answer. On each successful response, the "data" member
 * replaces visitorsList_ when it is an array, before the base class handles the answer. A missing
 * or non-array "data" leaves the previous list in place.
 */
#include "tvl_ios/people/me/TVLVisitorsListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

TVLVisitorsListAPIManager::TVLVisitorsListAPIManager()
    : visitorsList_(std::make_unique<base::Value>(base::Value::array())) {}

TVLVisitorsListAPIManager::~TVLVisitorsListAPIManager() = default;

void TVLVisitorsListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    const base::Value& list = base::member(*response->content(), "data");
    if (list.is_array()) *visitorsList_ = list;
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

base::Value& TVLVisitorsListAPIManager::invitationsList() {
  if (!invitationsList_) invitationsList_ = std::make_unique<base::Value>(base::Value::array());
  return *invitationsList_;
}
