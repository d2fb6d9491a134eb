/*
 * On success, keeps the answer's "data" as the member list when it is an array, and an empty list
 * otherwise. On failure it logs the answer's message. Both paths then run the base hook.
 */
#include "tvl_ios/chat/tribe/shared/TVLTribeMembersInfoManager.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/network/request/AIFAnswerMessage.h"

TVLTribeMembersInfoManager::TVLTribeMembersInfoManager()
    : membersInfoArr_(std::make_unique<base::Value>(base::Value::array())) {}
TVLTribeMembersInfoManager::~TVLTribeMembersInfoManager() = default;

void TVLTribeMembersInfoManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = answerData();
  *membersInfoArr_ = data.is_array() ? data : base::Value::array();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLTribeMembersInfoManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // The failure logs "ERROR:" with the message and leaves membersInfoArr_ as it was.
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
