// Lenient readers of dynamic values, following the conversions of the platform the application
// was written for: a number read as text gives its decimal text, numeric text read as a number
// gives its leading number, and anything missing or of the wrong kind gives "", 0 or false.
// None of them throws. Thread-safe (they only read).
//
// The text overloads (std::string_view, std::string, const char*) apply the platform's rules for
// reading a number out of text; a Value holding a string is read by the same rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/value.h"

namespace base {

// The shared null value that lookups return for anything missing.
const Value& nullValue();

// Text of a value: a string as is; an integer's decimal text; a double's shortest text, without
// ".0" when it is whole (3.0 -> "3", 0.1 -> "0.1"); true/false -> "1"/"0"; null/missing -> "";
// arrays and objects -> their compact JSON text.
std::string stringValue(const Value& value);

// The text stringValue() gives for a double.
std::string numberText(double number);

// Leading decimal integer of text: leading whitespace and one sign are skipped, digits are read
// until the first other character ("007" -> 7, "12abc" -> 12, " -3" -> -3, "abc" -> 0, "3.9" -> 3).
// Out of range saturates. Numbers are truncated toward zero; an integer wider than int keeps its
// low 32 bits (as the platform does); true -> 1.
int intValue(const Value& value);
int intValue(std::string_view text);
inline int intValue(const std::string& text) {
  return intValue(std::string_view(text));
}
inline int intValue(const char* text) {
  return intValue(std::string_view(text ? text : ""));
}

long long longLongValue(const Value& value);
long long longLongValue(std::string_view text);
inline long long longLongValue(const std::string& text) {
  return longLongValue(std::string_view(text));
}
inline long long longLongValue(const char* text) {
  return longLongValue(std::string_view(text ? text : ""));
}

// Text is true when, after leading whitespace, an optional sign and zeros, it starts with one of
// "Y", "y", "T", "t" or a digit 1-9 ("YES", "true", "1", "007" are true; "NO", "0", "0.5", "" are
// false). A number is true when it is not zero.
bool boolValue(const Value& value);
bool boolValue(std::string_view text);
inline bool boolValue(const std::string& text) {
  return boolValue(std::string_view(text));
}
inline bool boolValue(const char* text) {
  return boolValue(std::string_view(text ? text : ""));
}

// Leading decimal floating-point number of text ("3.5kg" -> 3.5, "1e3" -> 1000, "abc" -> 0);
// overflow gives +-HUGE_VAL. No hexadecimal, "inf" or "nan" forms.
double doubleValue(const Value& value);
double doubleValue(std::string_view text);
inline double doubleValue(const std::string& text) {
  return doubleValue(std::string_view(text));
}
inline double doubleValue(const char* text) {
  return doubleValue(std::string_view(text ? text : ""));
}

// True for a string value with at least one character.
bool isNonEmptyString(const Value& value);
// True for null (which is also what lookups give for anything missing).
bool isNull(const Value& value);

// Safe lookups: the member `key` of an object, or the element `index` of an array; nullValue()
// when `container` is not of that kind or has no such entry.
const Value& member(const Value& container, std::string_view key);
const Value& element(const Value& container, std::size_t index);
bool hasMember(const Value& container, std::string_view key);

// Shorthands for reading one member: stringValue(member(object, key)) and so on.
std::string stringValue(const Value& object, std::string_view key);
int intValue(const Value& object, std::string_view key);
long long longLongValue(const Value& object, std::string_view key);
bool boolValue(const Value& object, std::string_view key);
double doubleValue(const Value& object, std::string_view key);

}  // namespace base
