/*
 * Pure helpers that turn parameter dictionaries into sorted key=value strings, compare and default
 * values by JSON kind, and describe requests as text. AIF_urlParamsStringSignature and
 * AX_paramsString both sort pairs and join them through joinPairs. AIF_jsonString and
 * AX_jsonString both produce the same two-space-indented JSON.
 */
#include "tvl_ios/network/request/AIFNetworkingMethods.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/digest.h"
#include "platform/base/percent_escape.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFURLRequest.h"

namespace {

const base::CharacterSet& parameterValueAllowed() {
  // Built once on first use: URL-legal characters minus the reserved ones, so "a b&c" escapes to
  // "a%20b%26c".
  static const base::CharacterSet kAllowed =
      base::CharacterSet::urlLegal().without("!*'();:@&=+$,/?%#[]");
  return kAllowed;
}

std::string joinPairs(const std::vector<std::string>& pairs) {
  std::string joined;
  for (const std::string& pair : pairs) {
    if (!joined.empty()) joined += '&';
    joined += pair;
  }
  return joined;
}

enum class Kind { kNumber, kText, kArray, kObject, kNull, kData, kOther };

Kind kindOf(const base::Value& value) {
  // Booleans count as numbers, so AIF_defaultValue(true, 0) keeps true: the kinds match and true
  // is not empty.
  if (value.is_number() || value.is_boolean()) return Kind::kNumber;
  if (value.is_string()) return Kind::kText;
  if (value.is_array()) return Kind::kArray;
  if (value.is_object()) return Kind::kObject;
  if (value.is_null()) return Kind::kNull;
  if (value.is_binary()) return Kind::kData;
  return Kind::kOther;
}

}  // namespace

std::vector<std::string> AIF_transformedUrlParamsArraySignature(const base::Value& params,
                                                                bool forSignature) {
  std::vector<std::string> pairs;
  if (!params.is_object()) return pairs;
  for (const auto& [key, value] : params.items()) {
    std::string text = base::stringValue(value);
    if (!forSignature) text = base::percentEscape(text, parameterValueAllowed());
    // Checked after escaping, so an empty string or null, both empty text, adds no pair at all
    // rather than "key=".
    if (text.empty()) continue;
    pairs.push_back(key + "=" + text);
  }
  // Whole pairs are sorted, not keys, so the separator takes part: keys "a" and "a1" give "a1=1"
  // before "a=2", because '1' sorts below '='.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

std::string AIF_urlParamsStringSignature(const base::Value& params, bool forSignature) {
  // The pairs come back sorted already: the cache key is built on every cached load.
  return joinPairs(AIF_transformedUrlParamsArraySignature(params, forSignature));
}

std::string AX_paramsString(std::vector<std::string> pairs) {
  std::sort(pairs.begin(), pairs.end());
  return joinPairs(pairs);
}

std::string AIF_jsonString(const base::Value& dictionary) {
  return base::dumpJson(dictionary, 2);
}

std::string AX_jsonString(const base::Value& array) {
  return base::dumpJson(array, 2);
}

std::string AX_md5(std::string_view text) {
  return base::md5Hex(text);
}

bool AIF_isEmptyObject(const base::Value& value) {
  return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()) ||
         (value.is_array() && value.empty()) || (value.is_object() && value.empty());
}

base::Value AIF_defaultValue(const base::Value& value, const base::Value& defaultValue) {
  // The kind is checked first, so value "5" with default 0 gives 0 even though "5" is not empty.
  if (kindOf(defaultValue) != kindOf(value)) return defaultValue;
  if (AIF_isEmptyObject(value)) return defaultValue;
  return value;
}

void appendURLRequest(std::string& text, const AIFURLRequest& request) {
  const net::HttpRequest& http = request.httpRequest();
  text += "\n\nHTTP URL:\n\t" + http.url;
  text += "\n\nHTTP Header:\n";
  // With no headers this prints "\tN/A" without the trailing newline that each header line gets.
  if (http.headers.empty()) {
    text += "\tN/A";
  } else {
    for (const auto& [name, value] : http.headers) text += "\t" + name + ": " + value + "\n";
  }
  text += "\n\nHTTP Body:\n\t" + (http.body.empty() ? std::string("N/A") : http.body);
}
