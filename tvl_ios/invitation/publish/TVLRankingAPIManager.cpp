/*
 * Keeps the ranking a successful answer gave, paired with the credit amount that call asked for,
 * before the base class reports success.
 */
#include "tvl_ios/invitation/publish/TVLRankingAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

void TVLRankingAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) {
      ranking_ = base::stringValue(base::member(data, "ranking"));
      // Taken from the request's own parameters, not the answer, and set together with ranking_,
      // so the pair always names one call.
      rankedCredit_ = base::stringValue(response->requestParams(), "payCredit");
    }
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
