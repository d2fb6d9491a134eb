/*
 * Stores what the friends overview and new-friends answers carry, and logs the outcome of a
 * relation operation. Each success hook keeps its value before calling the base hook, so whatever
 * the base hook sets off already finds the new value.
 */
#include "tvl_ios/people/shared/TVLFriendsManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

namespace {

// A missing response or missing content reads as null, so the lookup of "data" always has a value
// to read.
const base::Value& answerOf(const AIFURLResponsePtr& response) {
  return response && response->content() ? *response->content() : base::nullValue();
}

}  // namespace

TVLFriendsManager::TVLFriendsManager()
    : TVLLoggedFailureEndpoint(FailureHook::kLineOnly),
      dataSource_(std::make_unique<base::Value>()) {}
TVLFriendsManager::~TVLFriendsManager() = default;

void TVLFriendsManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // An answer whose "data" is not a dictionary leaves the previous value in place, or null if
  // there was none.
  if (data.is_object()) *dataSource_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

TVLApplyFriendsManager::TVLApplyFriendsManager()
    : TVLLoggedFailureEndpoint(FailureHook::kLineOnly),
      dataSource_(std::make_unique<base::Value>()) {}
TVLApplyFriendsManager::~TVLApplyFriendsManager() = default;

void TVLApplyFriendsManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_array()) *dataSource_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLOperateFriendsManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("data:", base::member(answerOf(response), "data"));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
