#include "tvl_ios/activity/board/TVLWantPlayAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"

base::Value TVLIwantPlayAPIManager::pageRows() {
  const base::Value& data = base::member(fetchedRawData(), "data");
  return data.is_array() ? data : base::Value();
}

void TVLIwantPlayAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  const base::Value* content = response ? response->content() : nullptr;
  base::logLine(base::LogLevel::kInfo,
                base::format("ERROR:%@", content ? base::member(*content, "code") : base::Value()));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}

void TVLPlayStateAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_object()) base::logLine(base::LogLevel::kInfo, base::format("data:%@", data));
  TVLAlertOnFailureAPIManager::beforePerformSuccessWithResponse(response);
}
