#include "platform/base/redaction.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace base {
namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool isSecretKey(const std::string& key, const RedactionRules& rules) {
  return std::any_of(rules.keys.begin(), rules.keys.end(),
                     [&](const std::string& k) { return equalsIgnoringCase(k, key); });
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isGroupSeparator(char c) {
  return c == '-' || c == ' ';
}

// The length of the mobile number written from `at` in `text` without a country code: 11 digits,
// "1" then 3 to 9, whole or in groups of 3, 4 and 4 parted by one dash or blank each, and no digit
// right after; 0 when there is none.
size_t localNumberAt(std::string_view text, size_t at) {
  static constexpr size_t kGroups[] = {3, 4, 4};
  if (text.size() < at + 2 || text[at] != '1' || text[at + 1] < '3' || text[at + 1] > '9') return 0;
  size_t end = at;
  for (size_t group = 0; group < std::size(kGroups); ++group) {
    if (group > 0 && end < text.size() && isGroupSeparator(text[end])) ++end;
    for (size_t i = 0; i < kGroups[group]; ++i, ++end) {
      if (end >= text.size() || !isDigit(text[end])) return 0;
    }
  }
  return end < text.size() && isDigit(text[end]) ? 0 : end - at;
}

struct Span {
  size_t at;
  size_t length;
};

// The mobile numbers in `text`: a local number (see above) not part of a longer run of digits,
// maybe after "+86" and one dash or blank.
std::vector<Span> phoneNumbersIn(std::string_view text) {
  static constexpr std::string_view kCountryCode = "+86";
  std::vector<Span> found;
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kCountryCode.size()) == kCountryCode) {
      size_t at = i + kCountryCode.size();
      if (at < text.size() && isGroupSeparator(text[at])) ++at;
      if (size_t length = localNumberAt(text, at)) {
        found.push_back({i, at + length - i});
        i = at + length;
        continue;
      }
    }
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    if (size_t length = localNumberAt(text, i)) {
      found.push_back({i, length});
      i += length;
      continue;
    }
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  return found;
}

// Whether `value` is a number whose digits are a mobile number.
bool isPhoneNumberValue(const Value& value) {
  if (!value.is_number_integer()) return false;
  std::string digits = dumpJson(value);
  return localNumberAt(digits, 0) == digits.size();
}

// Whether `value` is a text or number that the phone-number rule changes.
bool needsScalarMasking(const Value& value, const RedactionRules& rules) {
  if (!rules.phoneNumbers) return false;
  if (value.is_string()) return !phoneNumbersIn(value.get_ref<const std::string&>()).empty();
  return isPhoneNumberValue(value);
}

Value maskedScalar(const Value& value) {
  if (!value.is_string()) return kRedactedMask;
  const std::string& text = value.get_ref<const std::string&>();
  std::string out;
  size_t from = 0;
  for (const Span& number : phoneNumbersIn(text)) {
    out.append(text, from, number.at - from);
    out += kRedactedMask;
    from = number.at + number.length;
  }
  out.append(text, from);
  return out;
}

// A copy of `value` (at `depth` containers down) with the secret keys masked. Built rather than
// copied and then masked, so nothing below the depth bound is ever walked.
Value maskedCopy(const Value& value, const RedactionRules& rules, int depth) {
  if (needsScalarMasking(value, rules)) return maskedScalar(value);
  if (!value.is_object() && !value.is_array()) return value;
  if (depth >= kMaxJsonDepth) return kTooDeepMask;
  if (value.is_array()) {
    Value out = Value::array();
    for (const auto& item : value) out.push_back(maskedCopy(item, rules, depth + 1));
    return out;
  }
  Value out = Value::object();
  for (const auto& [key, item] : value.items()) {
    out[key] = isSecretKey(key, rules) ? Value(kRedactedMask) : maskedCopy(item, rules, depth + 1);
  }
  return out;
}

// Whether redacted() would change `value` (at `depth` containers down) through its keys, texts
// or depth. Read-only: an answer with nothing to mask is printed without building a copy first.
bool needsKeyMasking(const Value& value, const RedactionRules& rules, int depth) {
  if (!value.is_object() && !value.is_array()) return needsScalarMasking(value, rules);
  if (depth >= kMaxJsonDepth) return true;
  if (value.is_array()) {
    return std::any_of(value.begin(), value.end(),
                       [&](const Value& item) { return needsKeyMasking(item, rules, depth + 1); });
  }
  for (const auto& [key, item] : value.items()) {
    if (isSecretKey(key, rules) || needsKeyMasking(item, rules, depth + 1)) return true;
  }
  return false;
}

// The element of `container` named by one path step; nullptr when there is none.
template <class V>
V* step(V& container, const std::string& name) {
  if (container.is_object()) {
    auto it = container.find(name);
    return it == container.end() ? nullptr : &*it;
  }
  if (container.is_array() && !name.empty() &&
      std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    size_t index = std::strtoull(name.c_str(), nullptr, 10);
    return index < container.size() ? &container[index] : nullptr;
  }
  return nullptr;
}

// The node at `path` ("data/charge"), or nullptr.
template <class V>
V* find(V& value, const std::string& path) {
  V* node = &value;
  size_t start = 0;
  while (node && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    node = step(*node, path.substr(start, end - start));
    start = end + 1;
  }
  return node;
}

}  // namespace

Value redacted(const Value& value, const RedactionRules& rules) {
  Value copy = maskedCopy(value, rules, 0);
  for (const auto& path : rules.paths) {
    if (path.empty()) continue;
    if (Value* node = find(copy, path)) *node = kRedactedMask;
  }
  return copy;
}

std::string redactedJson(const Value& value, const RedactionRules& rules) {
  bool pathFound = std::any_of(
      rules.paths.begin(), rules.paths.end(),
      [&](const std::string& path) { return !path.empty() && find(value, path) != nullptr; });
  if (!pathFound && !needsKeyMasking(value, rules, 0)) return dumpJson(value);
  return dumpJson(redacted(value, rules));
}

}  // namespace base
