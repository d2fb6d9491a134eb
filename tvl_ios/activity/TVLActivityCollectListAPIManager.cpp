/*
 * Reads the collected-activities answer for a paged manager. A page's rows are taken from
 * data.activity. A successful answer also keeps data's collectNum, isOnInvite and inviteID before
 * the base paging hook runs.
 */
#include "tvl_ios/activity/TVLActivityCollectListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

base::Value TVLActivityCollectListAPIManager::pageRows() {
  return base::member(base::member(fetchedRawData(), "data"), "activity");
}

void TVLActivityCollectListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  collectNum_ = static_cast<long>(base::longLongValue(base::member(data, "collectNum")));
  const base::Value& isOnInvite = base::member(data, "isOnInvite");
  // A missing or non-string isOnInvite is kept as an empty string.
  isOnInvite_ = isOnInvite.is_string() ? isOnInvite.get<std::string>() : "";
  // inviteID is formatted as text whatever kind of value the answer holds.
  inviteID_ = base::format("%@", base::member(data, "inviteID"));
  // Runs last, after the extra fields are stored.
  RTAPIPagedManager::beforePerformSuccessWithResponse(response);
}

void TVLActivityCollectListAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  base::logLine(base::LogLevel::kInfo,
                base::format("ERROR:%@", base::Value(AIFAnswerMessage(response))));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}

void TVLActivityCollectListAPIManager::applyNonArrayPage(const base::Value& page) {
  // On a first page the base handles the non-array page; on a later page it is ignored. Either way
  // the list is marked as ended.
  if (!isLoadNextPage()) RTAPIPagedManager::applyNonArrayPage(page);
  setNoMoreData(true);
}
