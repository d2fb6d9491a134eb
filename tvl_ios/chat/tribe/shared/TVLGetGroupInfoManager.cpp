/*
 * On success, keeps the answer's "data" when it is an array and an empty list otherwise, logs the
 * data, then runs the base success hook.
 */
#include "tvl_ios/chat/tribe/shared/TVLGetGroupInfoManager.h"

#include <nlohmann/json.hpp>

TVLGetGroupInfoManager::TVLGetGroupInfoManager() : dataSource_(std::make_unique<base::Value>()) {}
TVLGetGroupInfoManager::~TVLGetGroupInfoManager() = default;

void TVLGetGroupInfoManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = answerData();
  *dataSource_ = data.is_array() ? data : base::Value::array();
  logAnswerData();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
