/*
 * Pages the invitations the user signed up for. Each request's parameters go through
 * TVLParamsWithSignedInUserID, and rows come from the answer's "data". On failure the paged base
 * runs first, and the answer's message then goes to TVLToastOnWindow, the reverse of the joined
 * list's order.
 */
#include "tvl_ios/invitation/launch/TVLSignUpInvitationsAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/TVLFailureDisplays.h"
#include "tvl_ios/invitation/launch/TVLSignedInUserParams.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

base::Value TVLSignUpInvitationsAPIManager::reformParams(const base::Value& params) {
  return TVLParamsWithSignedInUserID(params);
}

base::Value TVLSignUpInvitationsAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLSignUpInvitationsAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  RTAPIPagedManager::beforePerformFailWithResponse(response);
  TVLToastOnWindow(AIFAnswerMessage(response));
}
