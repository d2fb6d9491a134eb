/*
 * Logs the data member of a successful response's content at debug level, then leaves the rest of
 * the success handling to RTAPIBaseManager.
 */
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

namespace {

// A missing response or missing content reads as the null value, so the log line never goes
// through an empty pointer.
const base::Value& linkmanAnswer(const AIFURLResponsePtr& response) {
  return response && response->content() ? *response->content() : base::nullValue();
}

}  // namespace

void TVLAddLinkmanAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  TVLLog::debug(
      "%@", AIFLogLineText("data:", methodName(), base::member(linkmanAnswer(response), "data")));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
