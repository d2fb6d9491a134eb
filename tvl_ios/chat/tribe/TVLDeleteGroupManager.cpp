/*
 * On success, logs the answer's "data", then runs the base success handling.
 */
#include "tvl_ios/chat/tribe/TVLDeleteGroupManager.h"

void TVLDeleteGroupManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  logAnswerData();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
