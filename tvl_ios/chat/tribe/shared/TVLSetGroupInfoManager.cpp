/*
 * A success only logs the answer's "data", then runs the base success hook.
 */
#include "tvl_ios/chat/tribe/shared/TVLSetGroupInfoManager.h"

void TVLSetGroupInfoManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  logAnswerData();
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
