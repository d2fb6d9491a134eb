/*
 * Handles the credit request's answers before its delegate hears of them: a success stores
 * "data"."credit", a failure alerts the server's message, and each then hands the response to
 * RTAPIBaseManager's own step.
 */
#include "tvl_ios/account/TVLGetCreditAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/network/AIFAnswerMessage.h"

std::shared_ptr<TVLGetCreditAPIManager> TVLGetCreditAPIManager::create() {
  return makeManager<TVLGetCreditAPIManager>();
}

void TVLGetCreditAPIManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  if (data.is_object()) {
    const base::Value& credit = base::member(data, "credit");
    // A credit that is not text, such as a number, is stored as "", and so is a missing one.
    credit_ = credit.is_string() ? credit.get<std::string>() : "";
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLGetCreditAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerMessage(response);
  // An answer without a message shows no alert.
  if (!message.empty()) {
    // The alert gets an empty delegate, so tapping "OK" only closes it.
    std::make_shared<ui::AlertView>(std::nullopt, message, std::weak_ptr<ui::AlertViewDelegate>(),
                                    "OK")
        ->show();
  }
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
