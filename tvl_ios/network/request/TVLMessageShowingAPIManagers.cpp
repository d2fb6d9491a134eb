/*
 * Fixes where each failure display runs relative to the base hook: the toast after it, the alert
 * before it.
 */
#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

void TVLToastOnFailureAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  // An empty message is skipped inside TVLToastOnWindow itself.
  TVLToastOnWindow(AIFAnswerTextMessage(response));
}

void TVLAlertOnFailureAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // The alert is built only for a non-empty message; the base hook runs either way.
  if (!message.empty()) TVLAlertWithOK(message);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
