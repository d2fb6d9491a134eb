/*
 * Adds the contacts managers' answer hooks. The list manager reads its page rows from "data" and
 * logs a failure's "code". The delete manager logs a success's "data" and shows a refusal's
 * message in an alert. Each hook ends by calling its base class, so the usual answer flow goes on
 * after it.
 */
#include "tvl_ios/people/contacts/TVLLinkmanAPIManagers.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

namespace {

const base::Value& answerOf(const AIFURLResponsePtr& response) {
  // A missing response or content gives the null value, so the member lookups below never
  // dereference a missing answer.
  return response && response->content() ? *response->content() : base::nullValue();
}

}  // namespace

base::Value TVLLinkmanListAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLLinkmanListAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("", base::member(answerOf(response), "code"));
  RTAPIPagedManager::beforePerformFailWithResponse(response);
}

void TVLDeleteLinkmanAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  logAnswerLine("", base::member(answerOf(response), "data"));
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLDeleteLinkmanAPIManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  std::string message = AIFAnswerTextMessage(response);
  // An empty message shows no alert.
  if (!message.empty()) {
    auto alert = std::make_shared<ui::AlertView>(std::nullopt, message,
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "Ok");
    alert->show();
  }
  // The base call comes after the alert, so the failure still goes on to the usual handling.
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
