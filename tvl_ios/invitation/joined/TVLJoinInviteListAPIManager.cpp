/*
 * Takes each page's rows from the answer's "data" member. On a failure it shows the answer's text
 * in an alert and then passes the answer on to the paged base handling.
 */
#include "tvl_ios/invitation/joined/TVLJoinInviteListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

base::Value TVLJoinInviteListAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLJoinInviteListAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLAlertWithOK(AIFAnswerTextMessage(response));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}
