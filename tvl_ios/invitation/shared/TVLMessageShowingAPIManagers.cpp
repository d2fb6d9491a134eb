/*
 * Shows a failed answer's message from the failure hook. The toast manager runs the base hook
 * first and then toasts. The alert manager alerts first and then runs the base hook, with the
 * alert text chosen through failureMessage.
 */
#include "tvl_ios/invitation/shared/TVLMessageShowingAPIManagers.h"

#include "tvl_ios/invitation/shared/TVLFailureDisplays.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

void TVLToastOnFailureAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  TVLToastOnWindow(AIFAnswerMessage(response));
}

void TVLAlertOnFailureAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = failureMessage(response);
  // An empty message shows no alert, so a text-only subclass whose "msg" is a number stays silent.
  if (!message.empty()) TVLAlertWithOK(message);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

std::string TVLAlertOnFailureAPIManager::failureMessage(const AIFURLResponsePtr& response) const {
  return AIFAnswerMessage(response);
}

std::string TVLTextAlertOnFailureAPIManager::failureMessage(
    const AIFURLResponsePtr& response) const {
  return AIFAnswerTextMessage(response);
}
