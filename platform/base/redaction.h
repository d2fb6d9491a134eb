// Masks secrets in a value before it is printed or logged (server answers, parameters).
//   - keys: at any depth, the value under a key of this set (compared ignoring ASCII case) is
//     replaced by the mask, whatever its type;
//   - paths: the whole subtree at each path from the top ("data/charge"; an array step is its
//     index, "list/0/token") is replaced by the mask;
//   - phoneNumbers: in every text and object key, each mobile number (11 digits, 13... to 19...,
//     not part of a longer run of digits; whole or as 3-4-4 groups parted by a dash, blank, dot,
//     slash or no-break space; ASCII or full-width digits; maybe after "+86", "0086" or "86" and
//     one such separator) is replaced by the mask, wherever it stands; so is a number (an integer,
//     or a float with nothing after the point) whose digits are one. Keys masked alike are
//     numbered ("<redacted> (2)"), so no item is lost.
// An array or object nested deeper than kMaxJsonDepth (only values built in code can be) is
// replaced by kTooDeepMask, so the copy is safe to print. The input is never changed.
// Thread-safe (no shared state).
#pragma once

#include <string>
#include <vector>

#include "platform/base/value.h"

namespace base {

struct RedactionRules {
  std::vector<std::string> keys;
  std::vector<std::string> paths;
  bool phoneNumbers = false;
};

inline constexpr const char* kRedactedMask = "<redacted>";
inline constexpr const char* kTooDeepMask = "<nested too deep>";

// A copy of `value` with what `rules` name masked.
Value redacted(const Value& value, const RedactionRules& rules);

// The compact JSON text of redacted(value, rules), for log lines.
std::string redactedJson(const Value& value, const RedactionRules& rules);

}  // namespace base
