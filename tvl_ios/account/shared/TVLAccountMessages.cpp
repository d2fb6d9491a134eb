/*
 * Holds the account screens' input checks and their two ways of reporting problems: a short toast
 * for a bad parameter and an "OK" alert for a message. Server answers are turned into alert text
 * by AIFAnswerTextMessage.
 */
#include "tvl_ios/account/shared/TVLAccountMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/value_readers.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"

namespace {
constexpr double kParamToastSeconds = 0.2;
}  // namespace

// The check uses byte size, so any multibyte character either breaks the length of 11 or fails the
// digit test.
bool TVLIsAccountPhoneNumber(const std::string& text) {
  return text.size() == 11 && text[0] == '1' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A params value that is not an object counts as missing every key. Numbers, booleans and
// non-empty strings count as present.
bool TVLIsMissingParam(const base::Value& params, const std::string& key) {
  if (!params.is_object() || !params.contains(key)) return true;
  const base::Value& value = params.at(key);
  return value.is_null() || (value.is_string() && value.get<std::string>().empty());
}

void TVLShowParamToast(const std::string& message) {
  kits::ToastView::makeToastOnKeyWindow(message, kParamToastSeconds, kits::ToastPosition::Center);
}

// Empty message text from the answer shows nothing, through TVLShowMessageAlert.
void TVLShowAnswerAlert(const AIFURLResponsePtr& response) {
  TVLShowMessageAlert(AIFAnswerTextMessage(response));
}

// An empty message is dropped; the alert has no delegate, so "OK" only closes it.
void TVLShowMessageAlert(const std::string& message) {
  if (message.empty()) return;
  auto alert = std::make_shared<ui::AlertView>(std::nullopt, message,
                                               std::weak_ptr<ui::AlertViewDelegate>(), "OK");
  alert->show();
}
