/*
 * Turns a JSON object or ordered key/value pairs into a percent-escaped form body, and builds a
 * POST request carrying it. formFields flattens nested values into bracketed keys via appendPairs,
 * formEncode joins escaped pairs with '&', and formPostRequest adds the form content type and
 * time-out.
 */
#include "platform/net/form_encoding.h"

#include <nlohmann/json.hpp>

#include "platform/base/percent_escape.h"
#include "platform/base/value_readers.h"

namespace net {
namespace {

// Recurses down to scalars, extending the key at each level: {"a":{"b":[1,2]}} yields a[b][]=1
// then a[b][]=2.
void appendPairs(const std::string& key, const base::Value& value, FormFields& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      appendPairs(key + "[" + it.key() + "]", it.value(), out);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) appendPairs(key + "[]", element, out);
  } else {
    out.emplace_back(key, base::stringValue(value));
  }
}

}  // namespace

std::string percentEscape(std::string_view text) {
  static const base::CharacterSet kUnreserved = base::CharacterSet::alphanumerics().with("-._~");
  return base::percentEscape(text, kUnreserved);
}

std::string formEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // '&' goes only between pairs, so no fields give an empty body.
    if (!out.empty()) out += '&';
    out += percentEscape(key);
    out += '=';
    out += percentEscape(value);
  }
  return out;
}

FormFields formFields(const base::Value& object) {
  FormFields out;
  // A non-object input yields no pairs.
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it) appendPairs(it.key(), it.value(), out);
  return out;
}

HttpRequest formPostRequest(std::string url, const FormFields& fields, double timeoutSeconds) {
  HttpRequest request;
  request.url = std::move(url);
  request.method = "POST";
  request.setHeader("Content-Type", kFormContentType);
  request.body = formEncode(fields);
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

}  // namespace net
