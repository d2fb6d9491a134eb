// What the account requests check and show: the mainland mobile-number form they accept, the
// short centred window toast of a refused parameter, and the untitled "OK" alert of a server
// refusal. Main thread only (the checks are thread-safe).
#pragma once

#include <string>

#include "platform/base/value.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

// Eleven ASCII digits, the first a 1.
bool TVLIsAccountPhoneNumber(const std::string& text);
// `key` is absent from `params`, null or the empty string.
bool TVLIsMissingParam(const base::Value& params, const std::string& key);
// A refused parameter: the toast centred on the application window for 0.2 seconds.
void TVLShowParamToast(const std::string& message);
// The failed answer's "msg" in an alert without a title and the button "OK"; nothing when the
// answer has no usable "msg".
void TVLShowAnswerAlert(const AIFURLResponsePtr& response);
// The same alert for a message of the caller's.
void TVLShowMessageAlert(const std::string& message);
