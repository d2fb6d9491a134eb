#include "tvl_ios/ui/text/NSDictionary+Extension.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

const base::Value& notNullObjectForKey(const base::Value& dictionary, std::string_view key) {
  // A static, so the returned reference stays valid after the call when the key is missing.
  static const base::Value kEmpty = "";
  return base::hasMember(dictionary, key) ? base::member(dictionary, key) : kEmpty;
}

void setNotNilObject(base::Value& dictionary, const std::optional<base::Value>& object,
                     std::string_view key) {
  // Only a null or object dictionary is written; indexing a null value turns it into an object.
  if (!dictionary.is_null() && !dictionary.is_object()) return;
  dictionary[std::string(key)] = object ? *object : base::Value("");
}
