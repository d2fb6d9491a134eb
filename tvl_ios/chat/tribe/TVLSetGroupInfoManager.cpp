/*
 * Writes the tribe-avatar request's answers to the console. On success the base handling runs
 * before logging; on failure the log comes first. A missing response or content logs a null value.
 */
#include "tvl_ios/chat/tribe/TVLSetGroupInfoManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"

void TVLSetGroupInfoManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
  const base::Value* content = response ? response->content() : nullptr;
  // Logs only the answer's "data" member.
  base::logLine(base::LogLevel::kInfo,
                base::format("data:%@", content ? base::member(*content, "data") : base::Value()));
}

void TVLSetGroupInfoManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  const base::Value* content = response ? response->content() : nullptr;
  // Logs the whole answer content, not just its "data".
  base::logLine(base::LogLevel::kInfo,
                base::format("ERROR:%@", content ? *content : base::Value()));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
