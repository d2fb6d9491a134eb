/*
 * Reads a liked-activities answer. pageRows gives the paging base the "activity" array, or null
 * when "data" is not a dictionary. beforePerformSuccessWithResponse stores the total, the
 * invitation state and the id before the base handles the success. A failure logs the answer's
 * message and then defers to the base.
 */
#include "tvl_ios/activity/shared/TVLActivityCollectListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

base::Value TVLActivityCollectListAPIManager::pageRows() {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // Null rather than an empty array, so that applyNonArrayPage leaves the list and the paging
  // untouched.
  if (!data.is_object()) return nullptr;
  const base::Value& page = base::member(data, "activity");
  return page.is_array() ? page : base::Value::array();
}

void TVLActivityCollectListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // Whatever longLongValue makes of "collectNum" is narrowed to long. Missing or null "data" gives
  // 0.
  collectNum_ = static_cast<long>(base::longLongValue(base::member(data, "collectNum")));
  const base::Value& isOnInvite = base::member(data, "isOnInvite");
  // Any non-text value, including a number, becomes "".
  isOnInvite_ = isOnInvite.is_string() ? isOnInvite.get<std::string>() : "";
  // A missing or null id is no invitation, not the formatter's "(null)".
  const base::Value& inviteID = base::member(data, "inviteID");
  inviteID_ = inviteID.is_null() ? "" : base::format("%@", inviteID);
  // The three fields are set before the base's success handling runs.
  RTAPIPagedManager::beforePerformSuccessWithResponse(response);
}

void TVLActivityCollectListAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  // The answer's message is logged with the "ERROR:" prefix, and nothing is shown to the user.
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}
