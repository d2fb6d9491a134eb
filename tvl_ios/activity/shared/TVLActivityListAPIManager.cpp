/*
 * Reads each answer's "data" for the two invitation fields and its "list" as the page rows, while
 * RTAPIPagedManager does the paging.
 */
#include "tvl_ios/activity/shared/TVLActivityListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

base::Value TVLActivityListAPIManager::pageRows() {
  return base::member(base::member(fetchedRawData(), "data"), "list");
}

void TVLActivityListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // These fields are read before the base hook runs, so they already hold this answer's values
  // when it does.
  isOnInvite_ = base::stringValue(data, "isOnInvite");
  inviteID_ = base::stringValue(data, "inviteID");
  RTAPIPagedManager::beforePerformSuccessWithResponse(response);
}

void TVLActivityListAPIManager::applyNonArrayPage(const base::Value& page) {
  if (!isLoadNextPage()) RTAPIPagedManager::applyNonArrayPage(page);
  setNoMoreData(true);
}
