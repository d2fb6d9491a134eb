/*
 * Converts dynamic values and text to strings, integers, doubles and bools by lenient rules, and
 * offers lookups that give a shared null instead of failing. The Value overloads switch on the
 * value's kind and send strings to the text parsers. Those parsers scan by hand: they skip leading
 * whitespace and one sign, read a digit prefix and ignore everything after it. Doubles are printed
 * by trying longer precisions until the text reads back exactly, and read with strtod_l in a fixed
 * C locale.
 */
#include "platform/base/value_readers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <locale.h>
#include <nlohmann/json.hpp>

namespace base {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

// Converts a double to an integer type the way the phone's processor does: toward zero,
// saturating at the ends, NaN -> 0. A plain cast would be undefined out of range.
template <typename Int>
Int saturatingCast(double d) {
  if (std::isnan(d)) return 0;
  // As doubles, the long long limits are exactly 2^63 and -2^63, so any double at or past them
  // saturates before the cast. The int limits are exact, so 3e9 gives INT_MAX and -2.7 gives -2.
  if (d >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  if (d <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  return static_cast<Int>(d);
}

// Shortest "%g"-style text that reads back as the same double.
std::string shortestDoubleText(double d) {
  char buffer[64];
  // Tries 1 to 17 significant digits: 0.1 stops at 1 digit and 1.0/3 needs 16. Seventeen digits
  // always read back for a double, so that pass returns regardless.
  for (int precision = 1; precision <= 17; ++precision) {
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, precision);
    if (ec != std::errc()) break;
    double back = 0;
    std::from_chars(buffer, end, back);
    if (back == d || precision == 17) return std::string(buffer, end);
  }
  return "0";
}

}  // namespace

std::string numberText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
  // Whole numbers print as integers up to where "%g" would switch to an exponent.
  if (d == std::trunc(d) && std::fabs(d) < 1e16) {
    return std::to_string(static_cast<long long>(d));
  }
  return shortestDoubleText(d);
}

namespace {

locale_t cLocale() {
  // Created once on first use and kept for the process, so strtod_l takes '.' as the decimal point
  // whatever locale the process has set.
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

const Value& nullValue() {
  static const Value null;
  return null;
}

std::string stringValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return value.get_ref<const std::string&>();
    case Value::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float:
      return numberText(value.get<double>());
    case Value::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case Value::value_t::array:
    case Value::value_t::object:
      return dumpJson(value);
    // Null, discarded and binary data values fall here and give "".
    default:
      return "";
  }
}

long long longLongValue(std::string_view text) {
  std::size_t i = skipSpaces(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate negatively so LLONG_MIN is reachable; saturate on overflow.
  long long result = 0;
  bool overflow = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    int digit = text[i] - '0';
    // Stops before result * 10 - digit would pass LLONG_MIN; division rounding toward zero gives
    // the bound the integer result needs. Once overflow is set, the remaining digits are still
    // consumed but no longer matter.
    if (result < (LLONG_MIN + digit) / 10) {
      overflow = true;
    } else {
      result = result * 10 - digit;
    }
  }
  if (overflow) return negative ? LLONG_MIN : LLONG_MAX;
  if (negative) return result;
  // A positive "9223372036854775808" reaches LLONG_MIN without overflow and is saturated here to
  // LLONG_MAX. Its negative form returns LLONG_MIN as is.
  return result == LLONG_MIN ? LLONG_MAX : -result;
}

int intValue(std::string_view text) {
  long long wide = longLongValue(text);
  // Text clamps to the int range ("3000000000" -> INT_MAX), unlike an integer Value, which keeps
  // its low 32 bits.
  if (wide > INT_MAX) return INT_MAX;
  if (wide < INT_MIN) return INT_MIN;
  return static_cast<int>(wide);
}

bool boolValue(std::string_view text) {
  std::size_t i = skipSpaces(text, 0);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

double doubleValue(std::string_view text) {
  std::size_t start = skipSpaces(text, 0);
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  // Only the hand-delimited prefix reaches strtod_l, so "0x1A" reads as 0 and "inf" as 0. ".5"
  // counts one digit and gives 0.5; a lone "." gives 0.
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it ("1e" reads as 1).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  std::string token(text.substr(start, i - start));
  return strtod_l(token.c_str(), nullptr, cLocale());
}

int intValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return intValue(std::string_view(value.get_ref<const std::string&>()));
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
      // Keeps the low 32 bits, as a C cast on the phone does.
      return static_cast<int>(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
    case Value::value_t::number_float:
      return saturatingCast<int>(value.get<double>());
    case Value::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

long long longLongValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return longLongValue(std::string_view(value.get_ref<const std::string&>()));
    case Value::value_t::number_integer:
      return value.get<std::int64_t>();
    case Value::value_t::number_unsigned:
      return static_cast<long long>(value.get<std::uint64_t>());
    case Value::value_t::number_float:
      return saturatingCast<long long>(value.get<double>());
    case Value::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

bool boolValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return boolValue(std::string_view(value.get_ref<const std::string&>()));
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
      // Unsigned values are read through int64_t too; a non-zero one stays non-zero after the
      // conversion, so only 0 gives false.
      return value.get<std::int64_t>() != 0;
    case Value::value_t::number_float:
      return value.get<double>() != 0;
    case Value::value_t::boolean:
      return value.get<bool>();
    default:
      return false;
  }
}

double doubleValue(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return doubleValue(std::string_view(value.get_ref<const std::string&>()));
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
      // Integers above 2^53 round to the nearest double (9007199254740993 -> 9007199254740992).
      return value.get<double>();
    case Value::value_t::boolean:
      return value.get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

bool isNonEmptyString(const Value& value) {
  return value.is_string() && !value.get_ref<const std::string&>().empty();
}

bool isNull(const Value& value) {
  return value.is_null();
}

const Value& member(const Value& container, std::string_view key) {
  // A hit refers into `container` and is valid only while it lives. A miss returns the shared
  // null, which lasts for the whole process.
  if (!container.is_object()) return nullValue();
  auto it = container.find(key);
  return it == container.end() ? nullValue() : *it;
}

const Value& element(const Value& container, std::size_t index) {
  if (!container.is_array() || index >= container.size()) return nullValue();
  return container[index];
}

bool hasMember(const Value& container, std::string_view key) {
  // True for a key whose value is null, a case member() cannot tell apart from a missing key.
  return container.is_object() && container.contains(key);
}

// Each shorthand resolves the member first, so a non-object or missing key reaches the reader as
// null and gives "", 0 or false.
std::string stringValue(const Value& object, std::string_view key) {
  return stringValue(member(object, key));
}
int intValue(const Value& object, std::string_view key) {
  return intValue(member(object, key));
}
long long longLongValue(const Value& object, std::string_view key) {
  return longLongValue(member(object, key));
}
bool boolValue(const Value& object, std::string_view key) {
  return boolValue(member(object, key));
}
double doubleValue(const Value& object, std::string_view key) {
  return doubleValue(member(object, key));
}

}  // namespace base
