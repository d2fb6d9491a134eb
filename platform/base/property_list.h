// XML property lists (libplist underneath), mapped to and from base::Value:
//   plist            Value
//   dict / array     object / array
//   string           string
//   integer          integer (a negative integer keeps its sign)
//   real             float
//   true / false     bool
//   data             binary (see dataValue)
//   date             {"$date": seconds since 1970} (see dateValue); whole seconds in XML
// Null has no plist form: a null entry of an object or an array is left out when writing (so it
// reads back as missing), and a null top level cannot be written at all. An unsigned integer
// above the signed 64-bit range is written as a real.
// Nesting deeper than 512 levels is refused when reading and left out when writing. Input
// holding a NUL byte (XML has no such character) is refused too.
// Thread-safe (no shared state).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"

namespace base {

// The value of a property list held in `bytes`; nullopt when it is not one.
std::optional<Value> parsePropertyList(std::string_view bytes);

// The XML text of `value`; nullopt when the top level is null.
std::optional<std::string> propertyListXml(const Value& value);

// Reads the property list file at `path`; nullopt (and *error, when given) when the file is
// missing or malformed.
std::optional<Value> readPropertyList(const std::string& path, std::string* error = nullptr);

// Writes `value` as an XML property list to `path`, atomically, with permission bits `mode`.
bool writePropertyList(const std::string& path, const Value& value, unsigned mode = 0600,
                       std::string* error = nullptr);

// `value` as it reads back after a write: nulls inside objects and arrays dropped.
Value withoutNulls(const Value& value);

// The value forms of plist data and dates.
Value dataValue(std::vector<uint8_t> bytes);
Value dataValue(std::string_view bytes);
// The bytes of a data value; nullopt for any other value.
std::optional<std::vector<uint8_t>> dataOfValue(const Value& value);
Value dateValue(double secondsSince1970);
// The seconds of a date value; nullopt for any other value.
std::optional<double> dateOfValue(const Value& value);

}  // namespace base
