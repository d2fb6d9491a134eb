#include "platform/net/form_encoding.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace net {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string doubleText(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string scalarText(const base::Value& value) {
  switch (value.type()) {
    case base::Value::value_t::string:
      return value.get<std::string>();
    case base::Value::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case base::Value::value_t::number_integer:
      return std::to_string(value.get<long long>());
    case base::Value::value_t::number_unsigned:
      return std::to_string(value.get<unsigned long long>());
    case base::Value::value_t::number_float:
      return doubleText(value.get<double>());
    default:
      return "";
  }
}

void appendPairs(const std::string& key, const base::Value& value, FormFields& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      appendPairs(key + "[" + it.key() + "]", it.value(), out);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) appendPairs(key + "[]", element, out);
  } else {
    out.emplace_back(key, scalarText(value));
  }
}

}  // namespace

std::string percentEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string formEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    if (!out.empty()) out += '&';
    out += percentEscape(key);
    out += '=';
    out += percentEscape(value);
  }
  return out;
}

FormFields formFields(const base::Value& object) {
  FormFields out;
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
