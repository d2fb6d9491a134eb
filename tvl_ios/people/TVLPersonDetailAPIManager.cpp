/*
 * Handles the profile request's answer. Only an object answer is accepted. A success copies the
 * answer into personalInfo_ before the base success step runs, and a failure logs the server's
 * message before the base failure step.
 */
#include "tvl_ios/people/TVLPersonDetailAPIManager.h"

#include <nlohmann/json.hpp>

TVLPersonDetailAPIManager::TVLPersonDetailAPIManager()
    : personalInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPersonDetailAPIManager::~TVLPersonDetailAPIManager() = default;

bool TVLPersonDetailAPIManager::isCorrectWithCallBackData(RTAPIBaseManager&,
                                                          const base::Value& data) {
  return data.is_object();
}

void TVLPersonDetailAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  keepAnswerData(*personalInfo_);
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLPersonDetailAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerMessage(response);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
