// Console lines for server answers and requests. Answers carry secrets (messaging and login
// passwords, tokens, payment charges) and personal data, so every log line that shows an answer,
// a part of one or a request's parameters is made here: the values under "imPwd", "password",
// "pwd", "token", "phone", "mobile" and "birthday" at any depth, every mobile number (in a text
// or as a number) and the whole "data" of the payment-charge endpoint are masked, and a long line
// is cut so that its text stays within kAIFLoggedAnswerBytes, with the full length said. A body
// that is not JSON is printed as its length only. Printed answers are written in order by a
// printing thread of their own, so the main thread never waits on the log. Thread-safe.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"

// The most text a line that shows an answer or a request holds, cut note included (the log puts
// its time and level in front).
inline constexpr size_t kAIFLoggedAnswerBytes = 4096;

// The text of a line that shows `value` (an answer of `methodName`, a part of one such as its
// "data" or "msg", or the parameters sent to it) after `prefix` ("ERROR:", "data:"): a text as it
// stands, anything else as compact JSON, masked and cut as above.
std::string AIFLogLineText(std::string_view prefix, std::string_view methodName,
                           const base::Value& value);

// The text printed for an answer of `methodName` ("interface=<Module>&api=<Action>"): the
// line of `content` without a prefix, or the body length when `content` is null.
std::string AIFAnswerConsoleText(std::string_view methodName, const base::Value* content,
                                 size_t bodyLength);

// Prints AIFAnswerConsoleText to the console log, soon, on the printing thread. `content` is
// shared, never copied: an answer does not change once parsed.
void AIFPrintAnswer(std::string methodName, std::shared_ptr<const base::Value> content,
                    size_t bodyLength);

// The method name at the end of a request URL ("...&interface=User&api=PersonDetail" gives
// "interface=User&api=PersonDetail"); "" when there is none.
std::string AIFMethodNameOfURL(std::string_view url);
