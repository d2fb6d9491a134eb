// The server's message in a failed answer, as the concrete managers show or print it: the
// answer's "msg" when it is present, not null and not empty. Thread-safe.
#pragma once

#include <string>

#include "tvl_ios/network/request/AIFURLResponse.h"

// What a screen shows of a server that refused for want of room (status 503) and said nothing.
inline constexpr const char* kTVLServerBusyMessage = "服务器繁忙,请稍后再试";

// "" when there is no answer, no JSON content or no usable "msg". For the log only: a number
// or a list comes out as its JSON text.
std::string AIFAnswerMessage(const AIFURLResponsePtr& response);
// What reaches the screen (toasts, alerts): "msg" only when the server sent it as text; a
// number or any other kind gives "", so nothing is shown, unless the answer was a 503:
// kTVLServerBusyMessage then.
std::string AIFAnswerTextMessage(const AIFURLResponsePtr& response);
