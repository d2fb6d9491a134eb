#include "platform/base/redaction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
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

// The byte length of what stands at `at` in `text` when it is one of `forms`; 0 otherwise.
size_t formAt(std::string_view text, size_t at, std::initializer_list<std::string_view> forms) {
  for (std::string_view form : forms) {
    if (text.substr(at, form.size()) == form) return form.size();
  }
  return 0;
}

// A digit, ASCII or full-width ("１"): its value and byte length (0 when there is none).
struct Digit {
  int value = -1;
  size_t length = 0;
};

Digit digitAt(std::string_view text, size_t at) {
  if (at >= text.size()) return {};
  if (text[at] >= '0' && text[at] <= '9') return {text[at] - '0', 1};
  // U+FF10 to U+FF19: EF BC 90 to EF BC 99.
  if (text.substr(at, 2) == "\xEF\xBC" && at + 2 < text.size()) {
    auto last = static_cast<unsigned char>(text[at + 2]);
    if (last >= 0x90 && last <= 0x99) return {last - 0x90, 3};
  }
  return {};
}

// What may part the groups of a number: a dash, blank, dot or slash, or a no-break space.
size_t groupSeparatorAt(std::string_view text, size_t at) {
  return formAt(text, at, {"-", " ", ".", "/", "\u00A0", "\u202F", "\uFF0D"});
}

// The length of the mobile number written from `at` in `text` without a country code: 11 digits,
// "1" then 3 to 9, whole or in groups of 3, 4 and 4 parted by one separator each, and no digit
// right after; 0 when there is none.
size_t localNumberAt(std::string_view text, size_t at) {
  static constexpr size_t kGroups[] = {3, 4, 4};
  size_t end = at;
  int position = 0;
  for (size_t group = 0; group < std::size(kGroups); ++group) {
    if (group > 0) end += groupSeparatorAt(text, end);
    for (size_t i = 0; i < kGroups[group]; ++i, ++position) {
      Digit digit = digitAt(text, end);
      if (digit.length == 0) return 0;
      if ((position == 0 && digit.value != 1) || (position == 1 && digit.value < 3)) return 0;
      end += digit.length;
    }
  }
  return digitAt(text, end).length > 0 ? 0 : end - at;
}

size_t plusAt(std::string_view text, size_t at) {
  return formAt(text, at, {"+", "\uFF0B"});
}

// The length of a mobile number with its country code from `at`: "+86", "0086" or "86" (the
// plus and digits full-width too), maybe one separator, then a local number; 0 when none.
size_t internationalNumberAt(std::string_view text, size_t at) {
  size_t end = at + plusAt(text, at);
  if (end == at && digitAt(text, at).value == 0) {
    for (int zero = 0; zero < 2; ++zero) {
      Digit digit = digitAt(text, end);
      if (digit.value != 0) return 0;
      end += digit.length;
    }
  }
  for (int expected : {8, 6}) {
    Digit digit = digitAt(text, end);
    if (digit.value != expected) return 0;
    end += digit.length;
  }
  end += groupSeparatorAt(text, end);
  size_t local = localNumberAt(text, end);
  return local == 0 ? 0 : end + local - at;
}

struct Span {
  size_t at;
  size_t length;
};

// The mobile numbers in `text`, each not part of a longer run of digits.
std::vector<Span> phoneNumbersIn(std::string_view text) {
  std::vector<Span> found;
  size_t i = 0;
  while (i < text.size()) {
    size_t plus = plusAt(text, i);
    if (plus == 0 && digitAt(text, i).length == 0) {
      ++i;
      continue;
    }
    size_t length = internationalNumberAt(text, i);
    if (length == 0 && plus == 0) length = localNumberAt(text, i);
    if (length > 0) {
      found.push_back({i, length});
      i += length;
      continue;
    }
    // Past the plus and the whole run of digits: a number starts only where a run does.
    i += plus;
    while (size_t digit = digitAt(text, i).length) i += digit;
  }
  return found;
}

bool isWholePhoneNumber(std::string_view text) {
  std::vector<Span> numbers = phoneNumbersIn(text);
  return numbers.size() == 1 && numbers[0].at == 0 && numbers[0].length == text.size();
}

// Whether `value` is a number whose digits are a mobile number (with or without 86): an integer,
// or a float with nothing after the point.
bool isPhoneNumberValue(const Value& value) {
  if (value.is_number_integer()) return isWholePhoneNumber(dumpJson(value));
  if (!value.is_number_float()) return false;
  double number = value.get<double>();
  // Beyond 2^53 a float no longer holds every integer; no mobile number comes near.
  if (!(number > 0 && number < 0x1p53) || std::trunc(number) != number) return false;
  return isWholePhoneNumber(std::to_string(static_cast<uint64_t>(number)));
}

bool hasPhoneNumber(const std::string& text, const RedactionRules& rules) {
  return rules.phoneNumbers && !phoneNumbersIn(text).empty();
}

// Whether `value` is a text or number that the phone-number rule changes.
bool needsScalarMasking(const Value& value, const RedactionRules& rules) {
  if (!rules.phoneNumbers) return false;
  if (value.is_string()) return hasPhoneNumber(value.get_ref<const std::string&>(), rules);
  return isPhoneNumberValue(value);
}

// `text` with each mobile number replaced by the mask.
std::string maskedText(const std::string& text) {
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

Value maskedScalar(const Value& value) {
  if (!value.is_string()) return kRedactedMask;
  return maskedText(value.get_ref<const std::string&>());
}

// The key under which `out` gets the item of `key`: a key holding a mobile number masked, and
// numbered when another masked key took that text already, so no item is lost.
std::string maskedKey(const std::string& key, const Value& out, const RedactionRules& rules) {
  if (!hasPhoneNumber(key, rules)) return key;
  std::string masked = maskedText(key);
  std::string unique = masked;
  for (int n = 2; out.contains(unique); ++n) unique = masked + " (" + std::to_string(n) + ")";
  return unique;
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
    out[maskedKey(key, out, rules)] =
        isSecretKey(key, rules) ? Value(kRedactedMask) : maskedCopy(item, rules, depth + 1);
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
    if (isSecretKey(key, rules) || hasPhoneNumber(key, rules) ||
        needsKeyMasking(item, rules, depth + 1)) {
      return true;
    }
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
