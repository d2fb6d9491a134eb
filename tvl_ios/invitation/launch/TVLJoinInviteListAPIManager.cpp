/*
 * Reads a page of joined invitations from the answer's "data". On failure it passes the answer's
 * text message to TVLAlertWithOK first, and only then lets the paged base handle the failure.
 */
#include "tvl_ios/invitation/launch/TVLJoinInviteListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/TVLFailureDisplays.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

base::Value TVLJoinInviteListAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLJoinInviteListAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLAlertWithOK(AIFAnswerTextMessage(response));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}
