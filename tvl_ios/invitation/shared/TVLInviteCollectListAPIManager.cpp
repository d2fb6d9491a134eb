/*
 * Pages the liked invitations. pageRows hands the paging base the list under "data"."invite". The
 * success hook records "collectNum" before the base class processes the page, and the failure hook
 * logs the answer's message and then passes on.
 */
#include "tvl_ios/invitation/shared/TVLInviteCollectListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

base::Value TVLInviteCollectListAPIManager::pageRows() {
  return base::member(base::member(fetchedRawData(), "data"), "invite");
}

void TVLInviteCollectListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // Read before the base class's success handling runs, so the total is already set by then.
  collecNum_ = static_cast<long>(base::longLongValue(base::member(data, "collectNum")));
  RTAPIPagedManager::beforePerformSuccessWithResponse(response);
}

void TVLInviteCollectListAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  // Logs the message built from the response, prefixed with "ERROR:".
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}
