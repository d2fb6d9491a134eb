/*
 * Adapts the paged manager to the signed-up list. Unlike the launched list, parameters skip
 * RTAPIPagedManager::reformParams, and rows come from "data". Failures run the base hook, then
 * toast the text form of the message.
 */
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLSignedInUserParams.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

base::Value TVLSignUpInvitationsAPIManager::reformParams(const base::Value& params) {
  return TVLParamsWithSignedInUserID(params);
}

base::Value TVLSignUpInvitationsAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLSignUpInvitationsAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  RTAPIPagedManager::beforePerformFailWithResponse(response);
  TVLToastOnWindow(AIFAnswerTextMessage(response));
}
