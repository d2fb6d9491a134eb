/*
 * Keeps a successful answer's "data" object as the profile's latest data. A refusal's message is
 * shown in an alert before the failure goes on.
 */
#include "tvl_ios/people/edit_profile/TVLUpdatePersoninfoAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"

TVLUpdatePersoninfoAPIManager::TVLUpdatePersoninfoAPIManager()
    : dataSource_(std::make_unique<base::Value>()) {}

TVLUpdatePersoninfoAPIManager::~TVLUpdatePersoninfoAPIManager() = default;

void TVLUpdatePersoninfoAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // A missing response or content, or a "data" that is not an object, leaves the previous
  // dataSource unchanged.
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) *dataSource_ = data;
  }
}

void TVLUpdatePersoninfoAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // An answer with no message text shows no alert.
  if (!message.empty()) TVLAlertWithOK(message);
}
