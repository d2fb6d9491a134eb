/*
 * Requests the server's city list, keeps the answer's city array and shows a failed answer's
 * message as a toast; both hooks do their work before passing the response on to
 * RTAPIBaseManager's own handling.
 */
#include "tvl_ios/network/services/TVLCityListAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/session/TVLUserPassport.h"

std::shared_ptr<TVLCityListAPIManager> TVLCityListAPIManager::create() {
  return makeManager<TVLCityListAPIManager>();
}

TVLCityListAPIManager::TVLCityListAPIManager()
    : cityList_(std::make_unique<base::Value>(base::Value::array())) {}

TVLCityListAPIManager::~TVLCityListAPIManager() = default;

base::Value TVLCityListAPIManager::currentCity() {
  return TVLUserPassport::getCurrentCity();
}

bool TVLCityListAPIManager::isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) {
  return data.is_object();
}

void TVLCityListAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // The lookup is chained through "data" and then "city", and only an array replaces the kept
  // list, so a success without one leaves the previous list, or the initial empty array, in place.
  const base::Value& list = base::member(base::member(fetchedRawData(), "data"), "city");
  if (list.is_array()) *cityList_ = list;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLCityListAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // An empty message shows no toast; either way the base class still handles the failure.
  if (!message.empty()) {
    kits::ToastView::makeToastOnKeyWindow(message, 1.5, kits::ToastPosition::Bottom);
  }
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
