/*
 * Keeps the profile from each dictionary answer and records, after a failure, whether the server
 * answered at all. It also builds the request's parameters from the signed-in state.
 */
#include "tvl_ios/people/shared/TVLPersonDetailAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/session/TVLUserPassport.h"

TVLPersonDetailAPIManager::TVLPersonDetailAPIManager()
    : personalInfo_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPersonDetailAPIManager::~TVLPersonDetailAPIManager() = default;

void TVLPersonDetailAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_object()) *personalInfo_ = data;
  // Cleared on each success so that the flag describes only the latest call.
  failedUnanswered_ = false;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

// Examples: a timeout has a status other than OK and HTTP status 0, so it counts as unanswered,
// while an HTTP 500 does not. A null response counts only under the no-network error kind.
void TVLPersonDetailAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  // A transfer that failed with no HTTP status had no answer; an HTTP error status was one.
  failedUnanswered_ =
      errorType() == RTAPIErrorKindNoNetwork ||
      (response && response->status() != AIFResponseStatusOK && response->httpStatus() == 0);
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}

base::Value TVLPersonDetailParams(const std::string& visitorID) {
  base::Value params{{"visitorID", visitorID}};
  if (TVLUserPassport::isLogined()) params["userID"] = TVLUserPassport::getUserID();
  return params;
}
