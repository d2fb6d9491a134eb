/*
 * Keeps the code rows from each successful answer and logs each failure, then passes both outcomes
 * on to the base manager.
 */
#include "tvl_ios/account/invite_friend/TVLInviteCodeListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

TVLInviteCodeListAPIManager::TVLInviteCodeListAPIManager()
    : codeListArr_(std::make_unique<base::Value>(base::Value::array())) {}

TVLInviteCodeListAPIManager::~TVLInviteCodeListAPIManager() = default;

void TVLInviteCodeListAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    // Only an array overwrites the held rows, so an empty array clears them; a non-array or absent
    // content leaves the earlier rows in place. The rows are replaced before the base class
    // handles the answer.
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_array()) *codeListArr_ = data;
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLInviteCodeListAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
