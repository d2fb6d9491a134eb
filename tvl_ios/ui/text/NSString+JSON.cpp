/*
 * Converts between JSON text and values: only arrays and objects are written out, each indented by
 * two spaces, while reading accepts any JSON.
 */
#include "tvl_ios/ui/text/NSString+JSON.h"

#include <nlohmann/json.hpp>

std::optional<std::string> toJSONData(const base::Value& object) {
  // Scalars and null give nullopt before anything is written.
  if (!object.is_array() && !object.is_object()) return std::nullopt;
  return base::dumpJson(object, 2);
}

std::optional<base::Value> toArrayOrNSDictionary(std::string_view text) {
  return base::parseJson(text);
}
