/*
 * Converts between XML property lists and Value through libplist. Reading screens the bytes first
 * (BOM, size, leading '<', NUL, nesting depth), lets plist_from_xml build a tree, then walks that
 * tree into a Value with toValue. Writing builds a libplist tree with toNode and renders it with
 * plist_to_xml. Each tree is owned by a PlistPtr, so plist_free releases it on every return. Dates
 * travel as one-key "$date" objects and data as binary, so both survive a write and a read.
 */
#include "platform/base/property_list.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/base/file_io.h"

namespace base {
namespace {

// Plist dates count from 2001-01-01 00:00:00 UTC.
constexpr double kPlistEpochIn1970 = 978307200.0;
// A Value is a date only when it is an object with this one key holding a number; any other object
// is an ordinary dict.
constexpr const char* kDateKey = "$date";
// libplist walks trees recursively (freeing one included), so deeper input is refused before it
// gets there.
constexpr int kMaxDepth = 512;

// The deepest nesting of <array> and <dict> in XML text, by a plain scan of the tags (text
// content cannot hold a raw '<').
int xmlNestingDepth(std::string_view xml) {
  int depth = 0, deepest = 0;
  for (size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1)) {
    std::string_view tag = xml.substr(i + 1);
    bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    // Only array and dict tags count; every other tag, closing or not, is passed over.
    bool container = tag.starts_with("array") || tag.starts_with("dict");
    if (!container) continue;
    size_t end = tag.find('>');
    if (closing) {
      --depth;
    } else if (end != std::string_view::npos && end > 0 && tag[end - 1] != '/') {
      deepest = std::max(deepest, ++depth);
    }
  }
  return deepest;
}

bool looksLikeXml(std::string_view bytes) {
  size_t first = bytes.find_first_not_of(" \t\r\n");
  // Empty or all-blank input gives false. So does anything that does not start with '<', a binary
  // plist included.
  return first != std::string_view::npos && bytes[first] == '<';
}

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Takes ownership of a malloc'ed C string from libplist.
std::string takeString(char* s) {
  // A null pointer from libplist gives an empty string.
  std::string out = s ? s : "";
  std::free(s);
  return out;
}

Value toValue(plist_t node, int depth) {
  // A subtree deeper than the limit turns into null, and the parents at 395 and 405 drop null
  // children, so it vanishes rather than failing the whole parse.
  if (depth > kMaxDepth) return nullptr;
  switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
      Value object = Value::object();
      plist_dict_iter it = nullptr;
      // libplist allocates the iterator, and it is released with std::free after the loop; a null
      // item marks the end.
      plist_dict_new_iter(node, &it);
      while (it) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        if (!item) {
          std::free(key);
          break;
        }
        Value v = toValue(item, depth + 1);
        std::string k = takeString(key);
        // A child that came back null is left out: an unsupported node type, or one too deep. Its
        // key goes missing from the object.
        if (!v.is_null()) object[k] = std::move(v);
      }
      std::free(it);
      return object;
    }
    case PLIST_ARRAY: {
      Value array = Value::array();
      uint32_t n = plist_array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) {
        Value v = toValue(plist_array_get_item(node, i), depth + 1);
        if (!v.is_null()) array.push_back(std::move(v));
      }
      return array;
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      return takeString(s);
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b != 0;
    }
    case PLIST_UINT: {
      // libplist keeps every integer in 64 bits; a negative one comes back as its two's
      // complement.
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      // Reversing the cast restores the sign: -5, stored as 2^64 - 5, comes back as -5.
      return static_cast<int64_t>(u);
    }
    case PLIST_UID: {
      uint64_t u = 0;
      plist_get_uid_val(node, &u);
      // A UID becomes a plain integer, so writing it back gives an integer node, not a UID.
      return static_cast<int64_t>(u);
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return d;
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      const char* p = plist_get_data_ptr(node, &length);
      // A missing data pointer gives empty binary rather than a read through null.
      return dataValue(std::string_view(p ? p : "", p ? length : 0));
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      // sec counts from 2001, so sec = 0 gives 978307200, and usec adds the fraction.
      return dateValue(kPlistEpochIn1970 + sec + usec / 1e6);
    }
    default:
      // Other node types become null, and the parent drops them.
      return nullptr;
  }
}

plist_t dateNode(double secondsSince1970) {
  // XML keeps whole seconds: 978307200.6 gives a relative value of 1.
  double relative = std::round(secondsSince1970 - kPlistEpochIn1970);
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // NaN fails every comparison, so it lands on the lower bound. Any value beyond the range, such
  // as 1e12, is clamped to the int32 bounds.
  if (!(relative >= lo)) relative = lo;  // also catches NaN
  if (relative > hi) relative = hi;
  return plist_new_date(static_cast<int32_t>(relative), 0);
}

// A new plist node for `value`; nullptr for a value with no plist form (null) and for what lies
// deeper than kMaxDepth.
plist_t toNode(const Value& value, int depth) {
  if (depth > kMaxDepth) return nullptr;
  switch (value.type()) {
    case Value::value_t::object: {
      // The date check comes first, so {"$date": 5} is written as a date, not as a dict with one
      // key.
      if (auto date = dateOfValue(value)) return dateNode(*date);
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : value.items()) {
        // Null children and children deeper than the limit come back nullptr, so they are never
        // set.
        if (plist_t node = toNode(item, depth + 1)) plist_dict_set_item(dict, key.c_str(), node);
      }
      return dict;
    }
    case Value::value_t::array: {
      plist_t array = plist_new_array();
      for (const auto& item : value) {
        if (plist_t node = toNode(item, depth + 1)) plist_array_append_item(array, node);
      }
      return array;
    }
    case Value::value_t::string:
      return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Value::value_t::boolean:
      return plist_new_bool(value.get<bool>() ? 1 : 0);
    case Value::value_t::number_integer:
      return plist_new_uint(static_cast<uint64_t>(value.get<int64_t>()));
    case Value::value_t::number_unsigned: {
      uint64_t u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return plist_new_real(static_cast<double>(u));
      }
      return plist_new_uint(u);
    }
    case Value::value_t::number_float:
      return plist_new_real(value.get<double>());
    case Value::value_t::binary: {
      const auto& bytes = value.get_binary();
      return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case Value::value_t::null:
    case Value::value_t::discarded:
      return nullptr;
  }
  // Keeps a return on every path after the switch.
  return nullptr;
}

}  // namespace

std::optional<Value> parsePropertyList(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);  // libplist refuses a BOM
  // XML has no NUL character, and libplist stops the process on an assertion when a string
  // holds one, so such bytes are damaged before libplist sees them.
  if (bytes.size() > std::numeric_limits<uint32_t>::max() || !looksLikeXml(bytes) ||
      bytes.find('\0') != std::string_view::npos || xmlNestingDepth(bytes) > kMaxDepth) {
    // The size has to fit the uint32 length that plist_from_xml takes.
    return std::nullopt;
  }
  plist_t root = nullptr;
  plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  // A root that is still null is the only failure signal used from plist_from_xml.
  if (!root) return std::nullopt;
  PlistPtr owner(root);
  Value value = toValue(root, 0);
  // A root whose node type has no Value form gives null, and that counts as not a property list.
  if (value.is_null()) return std::nullopt;
  return value;
}

std::optional<std::string> propertyListXml(const Value& value) {
  plist_t root = toNode(value, 0);
  // Only a null or discarded top level gives nullptr here, because depth 0 is never above the
  // limit.
  if (!root) return std::nullopt;
  PlistPtr owner(root);
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  if (!xml) return std::nullopt;
  // The text is copied by its length, and the libplist buffer is then freed with its own release
  // call.
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

std::optional<Value> readPropertyList(const std::string& path, std::string* error) {
  auto bytes = readFile(path);
  if (!bytes) {
    // The message is set only when the caller passes a pointer.
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  auto value = parsePropertyList(*bytes);
  if (!value && error) *error = "not a property list: " + path;
  return value;
}

bool writePropertyList(const std::string& path, const Value& value, unsigned mode,
                       std::string* error) {
  auto xml = propertyListXml(value);
  if (!xml) {
    // propertyListXml fails only for a null or discarded top level, hence this message.
    if (error) *error = "null has no property list form: " + path;
    return false;
  }
  return writeFileAtomically(path, *xml, mode, error);
}

Value withoutNulls(const Value& value) {
  if (value.is_object()) {
    // Dates are returned whole, matching toNode, which writes them before it looks at their keys.
    if (dateOfValue(value)) return value;
    Value out = Value::object();
    for (const auto& [key, item] : value.items()) {
      // Drops nulls the way toNode does, so a value compares equal to what it reads back as.
      if (!item.is_null()) out[key] = withoutNulls(item);
    }
    return out;
  }
  if (value.is_array()) {
    Value out = Value::array();
    for (const auto& item : value) {
      if (!item.is_null()) out.push_back(withoutNulls(item));
    }
    return out;
  }
  return value;
}

Value dataValue(std::vector<uint8_t> bytes) {
  return Value::binary(std::move(bytes));
}

Value dataValue(std::string_view bytes) {
  return dataValue(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<std::vector<uint8_t>> dataOfValue(const Value& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& bytes = value.get_binary();
  // Returns a copy of the bytes, not a reference into the Value.
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

Value dateValue(double secondsSince1970) {
  Value v = Value::object();
  v[kDateKey] = secondsSince1970;
  return v;
}

std::optional<double> dateOfValue(const Value& value) {
  // {"$date": "x"}, or an object with a second key, is an ordinary object and not a date. An
  // integer under the key is read as a double.
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  auto it = value.find(kDateKey);
  if (it == value.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

}  // namespace base
