/*
 * Adds answer handling to two invitation-detail requests: collecting toasts a failed answer's text
 * on the window, and the ranking request keeps the returned ranking and the credit it sent.
 */
#include "tvl_ios/invitation/detail/TVLInvitationDetailAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/AIFURLResponse.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

void TVLCollectInviteAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  std::string message = AIFAnswerTextMessage(response);
  // rfind from position 0 is a prefix test, so only messages starting with "信息" stay silent.
  if (message.rfind("信息", 0) != 0) TVLToastOnWindow(message);
}

void TVLInvitationGuaranteeCreditRankingAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = response && response->content()
                                ? base::member(*response->content(), "data")
                                : base::nullValue();
  // A missing response, missing content or non-object data leaves hasRanking_ false and ranking_
  // empty.
  hasRanking_ = data.is_object();
  ranking_ = hasRanking_ ? base::stringValue(data, "ranking") : "";
  rankedCredit_ = response ? base::stringValue(response->requestParams(), "setCredit") : "";
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
