// Console lines for server answers. Answers carry secrets (messaging and login passwords,
// tokens, payment charges) and personal data, so a printed answer has them masked: the values
// under "imPwd", "password", "pwd", "token", "phone", "mobile" and "birthday" at any depth,
// every mobile number inside a text, and the whole "data" of the payment-charge endpoint. A
// long answer is cut after kAIFLoggedAnswerBytes, with its full length said. A body that is not
// JSON is printed as its length only. Lines are written in order
// by a printing thread of their own, so the main thread never waits on the log. Thread-safe.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"

// How much of an answer's text a line shows.
inline constexpr size_t kAIFLoggedAnswerBytes = 4096;

// The text printed for an answer of `methodName` ("interface=<Module>&api=<Action>"): the
// masked JSON of `content`, or the body length when `content` is null.
std::string AIFAnswerConsoleText(std::string_view methodName, const base::Value* content,
                                 size_t bodyLength);

// Prints AIFAnswerConsoleText to the console log, soon, on the printing thread. `content` is
// shared, never copied: an answer does not change once parsed.
void AIFPrintAnswer(std::string methodName, std::shared_ptr<const base::Value> content,
                    size_t bodyLength);

// The method name at the end of a request URL ("...&interface=User&api=PersonDetail" gives
// "interface=User&api=PersonDetail"); "" when there is none.
std::string AIFMethodNameOfURL(std::string_view url);
