// Form encoding of request bodies ("application/x-www-form-urlencoded", UTF-8), as a form encoder
// does: every pair kept in the order given, empty values included, keys and values
// percent-escaped. This is not the sorted parameter string that keys the response cache (which
// drops empty values); that belongs to the request layer. Thread-safe (pure functions).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/value.h"
#include "platform/net/http_request.h"

namespace net {

using FormFields = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kFormContentType = "application/x-www-form-urlencoded; charset=utf-8";

// Escapes every byte but A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); a space becomes %20.
std::string percentEscape(std::string_view text);

// "k1=v1&k2=v2" in the order given.
std::string formEncode(const FormFields& fields);

// The pairs of a JSON object, keys in the object's (sorted) order: strings as they are, numbers
// as their text (a whole double without ".0"), true/false as "1"/"0", null as "", a nested object
// as "key[sub]" pairs and an array as one "key[]" pair per element. Not an object: no pairs.
FormFields formFields(const base::Value& object);
inline std::string formEncode(const base::Value& object) {
  return formEncode(formFields(object));
}

// A POST of `fields` as a form body.
HttpRequest formPostRequest(std::string url, const FormFields& fields, double timeoutSeconds);

}  // namespace net
