/*
 * Requests one activity's detail, keeps the answer's "data" member for the screen, and builds the
 * request's parameters.
 */
#include "tvl_ios/activity/detail/TVLActivityDetailAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLActivityDetailAPIManager::TVLActivityDetailAPIManager()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())) {}

TVLActivityDetailAPIManager::~TVLActivityDetailAPIManager() = default;

void TVLActivityDetailAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // A "data" that is not an object is stored as an empty object; storing comes before the base
  // call so whatever that call sets off already sees the new record.
  const base::Value& data = base::member(fetchedRawData(), "data");
  *dataSource_ = data.is_object() ? data : base::Value::object();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

base::Value TVLActivityDetailParams(const std::string& activityID) {
  return {{"userID", TVLUserPassport::getUserID()}, {"activityID", activityID}};
}
