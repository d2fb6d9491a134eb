/*
 * Pages the invitation list through the list reformer; on each successful answer it first keeps
 * the check-in figures, then lets the paged base handle the rows. Failures run the base handling
 * and then toast the answer's message.
 */
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

std::shared_ptr<TVLInvitationAPIManager> TVLInvitationAPIManager::create() {
  return makeManager<TVLInvitationAPIManager>();
}

base::Value TVLInvitationAPIManager::pageRows() {
  return fetchDataWithReformer(&invitationListReformer_);
}

void TVLInvitationAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // Read from the fetched raw data; both figures are overwritten on every success, even when the
  // answer lacks them.
  const base::Value& data = base::member(fetchedRawData(), "data");
  idleNum_ = base::stringValue(data, "idleNum");
  playState_ = base::stringValue(data, "playState");
  RTAPIPagedManager::beforePerformSuccessWithResponse(response);
}

void TVLInvitationAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  RTAPIPagedManager::beforePerformFailWithResponse(response);
  // Runs after the base failure handling.
  TVLToastOnWindow(AIFAnswerTextMessage(response));
}
