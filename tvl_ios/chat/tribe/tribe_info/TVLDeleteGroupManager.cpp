/*
 * Calls logAnswerData, then the base manager's success handling, on each successful response.
 */
#include "tvl_ios/chat/tribe/tribe_info/TVLDeleteGroupManager.h"

void TVLDeleteGroupManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  logAnswerData();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
