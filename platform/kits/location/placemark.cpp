/*
 * Converts a placemark to and from the address dictionary used by the "location.placemark"
 * setting, mapping locality to "City" and administrativeArea to "State".
 */
#include "platform/kits/location/placemark.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace kits {

base::Value Placemark::addressDictionary() const {
  base::Value dictionary = base::Value::object();
  auto put = [&](const char* key, const std::string& value) {
    // Empty fields are omitted; reading the dictionary back turns each missing key into an empty
    // field again.
    if (!value.empty()) dictionary[key] = value;
  };
  put("Name", name);
  put("City", locality);
  put("State", administrativeArea);
  put("Country", country);
  put("CountryCode", isoCountryCode);
  return dictionary;
}

Placemark Placemark::fromAddressDictionary(const base::Value& dictionary,
                                           const Location& location) {
  auto text = [&](const char* key) {
    const base::Value& v = base::member(dictionary, key);
    // A non-string value, such as a number, reads as empty rather than failing.
    return v.is_string() ? v.get<std::string>() : std::string();
  };
  return Placemark{.location = location,
                   .name = text("Name"),
                   .locality = text("City"),
                   .administrativeArea = text("State"),
                   .country = text("Country"),
                   .isoCountryCode = text("CountryCode")};
}

}  // namespace kits
