/*
 * Keeps the address-book answer's "data" object and prints a failed answer's line. Each hook then
 * hands the response to RTAPIBaseManager's own hook, so the base success and failure handling
 * still runs.
 */
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

// data_ starts as a default base::Value, so data() can be read before any answer arrives.
TVLActiveForAddressBookAPIManager::TVLActiveForAddressBookAPIManager()
    : data_(std::make_unique<base::Value>()) {}

TVLActiveForAddressBookAPIManager::~TVLActiveForAddressBookAPIManager() = default;

void TVLActiveForAddressBookAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    // A "data" that is not an object (missing, null or an array) leaves the previous copy in
    // place.
    if (data.is_object()) *data_ = data;
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLActiveForAddressBookAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:", base::Value(AIFAnswerMessage(response)));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
