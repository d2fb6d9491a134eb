#include "platform/base/redaction.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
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

// A mobile number's digits.
constexpr size_t kPhoneNumberLength = 11;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The offsets of the mobile numbers in `text`.
std::vector<size_t> phoneNumbersIn(const std::string& text) {
  std::vector<size_t> found;
  size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end - i == kPhoneNumberLength && text[i] == '1' && text[i + 1] >= '3') found.push_back(i);
    i = end;
  }
  return found;
}

bool needsTextMasking(const Value& value, const RedactionRules& rules) {
  return rules.phoneNumbers && value.is_string() &&
         !phoneNumbersIn(value.get_ref<const std::string&>()).empty();
}

Value maskedText(const std::string& text) {
  std::string out;
  size_t from = 0;
  for (size_t at : phoneNumbersIn(text)) {
    out.append(text, from, at - from);
    out += kRedactedMask;
    from = at + kPhoneNumberLength;
  }
  out.append(text, from);
  return out;
}

// A copy of `value` (at `depth` containers down) with the secret keys masked. Built rather than
// copied and then masked, so nothing below the depth bound is ever walked.
Value maskedCopy(const Value& value, const RedactionRules& rules, int depth) {
  if (needsTextMasking(value, rules)) return maskedText(value.get_ref<const std::string&>());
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
  if (!value.is_object() && !value.is_array()) return needsTextMasking(value, rules);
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
