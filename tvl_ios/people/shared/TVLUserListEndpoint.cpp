/*
 * An endpoint base that stores the response's "data" list before the standard success handling
 * runs, so subclasses can read it through userRows().
 */
#include "tvl_ios/people/shared/TVLUserListEndpoint.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

TVLUserListEndpoint::TVLUserListEndpoint()
    : TVLLoggedFailureEndpoint(FailureHook::kBase), userRows_(std::make_unique<base::Value>()) {}
TVLUserListEndpoint::~TVLUserListEndpoint() = default;

void TVLUserListEndpoint::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // A "data" that is not an array leaves the previous rows untouched.
  if (data.is_array()) *userRows_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
