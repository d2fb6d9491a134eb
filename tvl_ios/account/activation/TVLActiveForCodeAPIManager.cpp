/*
 * Runs the invitation-code activation request's steps before its delegate hears of the answer. A
 * success keeps the answer's "data" object as the user record, and a refusal shows the server's
 * text message as a toast. In both cases the response then goes on to RTAPIBaseManager's own step.
 */
#include "tvl_ios/account/activation/TVLActiveForCodeAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

namespace {
constexpr double kRefusalToastSeconds = 1.0;
}  // namespace

// Starts as a null value, so userInfoDict() always has a value to return.
TVLActiveForCodeAPIManager::TVLActiveForCodeAPIManager()
    : userInfoDict_(std::make_unique<base::Value>()) {}

TVLActiveForCodeAPIManager::~TVLActiveForCodeAPIManager() = default;

void TVLActiveForCodeAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  // A missing response or missing content leaves the kept record unchanged.
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) *userInfoDict_ = data;
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLActiveForCodeAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // An answer without text shows no toast.
  if (!message.empty()) {
    kits::ToastView::makeToastOnKeyWindow(message, kRefusalToastSeconds,
                                          kits::ToastPosition::Center);
  }
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
