/*
 * Reads the check-in board's answers. The list's page rows are data when it is an array and null
 * otherwise, and a list failure logs the answer's code. A check-in success logs data when it is a
 * dictionary, then runs the alerting base hook.
 */
#include "tvl_ios/activity/board/TVLWantPlayAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

base::Value TVLIwantPlayAPIManager::pageRows() {
  const base::Value& data = base::member(fetchedRawData(), "data");
  return data.is_array() ? data : base::Value();
}

void TVLIwantPlayAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // A missing response or missing content logs null as the code.
  const base::Value* content = response ? response->content() : nullptr;
  logAnswerLine("ERROR:", content ? base::member(*content, "code") : base::nullValue());
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}

void TVLPlayStateAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_object()) logAnswerLine("data:", data);
  TVLAlertOnFailureAPIManager::beforePerformSuccessWithResponse(response);
}
