#include "platform/kits/location/placemark.h"

#include <nlohmann/json.hpp>

namespace kits {

base::Value Placemark::addressDictionary() const {
  base::Value dictionary = base::Value::object();
  auto put = [&](const char* key, const std::string& value) {
    if (!value.empty()) dictionary[key] = value;
  };
  put("Name", name);
  put("City", locality);
  put("State", administrativeArea);
  put("Country", country);
  put("CountryCode", isoCountryCode);
  return dictionary;
}

}  // namespace kits
