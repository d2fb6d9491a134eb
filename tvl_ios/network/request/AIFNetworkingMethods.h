// Small helpers of the request layer on parameter dictionaries, arrays, text and requests.
// The one that matters beyond this layer is AIF_urlParamsStringSignature(params, false): the
// sorted parameter string that keys the response cache (it is not the request body, which is
// the HTTP client's form encoding). Thread-safe (pure functions).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"

class AIFURLRequest;

// The "key=value" pairs of a parameter dictionary, sorted ascending by plain byte comparison.
// A value that is not text becomes its text (the number 20 gives "20", null gives ""). Unless
// `forSignature`, values are percent-escaped in UTF-8: every character not allowed in a URL and
// each of "!*'();:@&=+$,/?%#[]". A value whose text (after escaping) is empty adds no pair.
// Keys are never escaped. Anything but an object gives no pairs.
std::vector<std::string> AIF_transformedUrlParamsArraySignature(const base::Value& params,
                                                                bool forSignature);

// The pairs above joined with "&" (no leading "&"):
//   {"userID": "12", "pn": 1, "ps": "20", "name": "a b"} -> "name=a%20b&pn=1&ps=20&userID=12".
std::string AIF_urlParamsStringSignature(const base::Value& params, bool forSignature);

// `pairs` sorted ascending and joined with "&".
std::string AX_paramsString(std::vector<std::string> pairs);

// Pretty-printed JSON text of a dictionary or an array (one implementation; two names, as the
// two containers had them).
std::string AIF_jsonString(const base::Value& dictionary);
std::string AX_jsonString(const base::Value& array);

// MD5 of the UTF-8 bytes of `text`, 32 lower-case hex digits.
std::string AX_md5(std::string_view text);

// True for null, an empty string, an empty array and an empty object.
bool AIF_isEmptyObject(const base::Value& value);

// `value`, unless `defaultValue` is of another kind (number, text, array, object, null, data) or
// `value` is empty (AIF_isEmptyObject); then `defaultValue`.
base::Value AIF_defaultValue(const base::Value& value, const base::Value& defaultValue);

// Appends a debug description of `request`: its URL, its header fields ("N/A" when there are
// none) and its body as text ("N/A" when empty), each after a heading.
void appendURLRequest(std::string& text, const AIFURLRequest& request);
