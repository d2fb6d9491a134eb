/*
 * Keeps a successful answer's dictionary in dataSource_ before the base class's success handling
 * goes on. Failures are written to the console and then handed to the base handling.
 */
#include "tvl_ios/invitation/joined/TVLOngoingInviteManager.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/network/request/AIFAnswerMessage.h"

TVLOngoingInviteManager::TVLOngoingInviteManager()
    : dataSource_(std::make_unique<base::Value>(base::Value::object())) {}

TVLOngoingInviteManager::~TVLOngoingInviteManager() = default;

void TVLOngoingInviteManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // This runs before the base call, so the kept data is already in place when the base handling
  // continues.
  keepAnswerData(*dataSource_);
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLOngoingInviteManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
