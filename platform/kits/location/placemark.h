// A place found by reverse geocoding: the position asked about and the names of the place.
// A plain value.
#pragma once

#include <string>

#include "platform/base/value.h"
#include "platform/kits/location/location.h"

namespace kits {

struct Placemark {
  Location location;
  std::string name;                // "深圳市"
  std::string locality;            // the city, "深圳市"
  std::string administrativeArea;  // the province, "广东省" (a municipality: "北京市")
  std::string country;             // "中国"
  std::string isoCountryCode;      // "CN"

  // The address as a dictionary with the keys "Name", "City", "State", "Country" and
  // "CountryCode"; empty fields are left out.
  base::Value addressDictionary() const;
  // The fields of such a dictionary at `location`; missing or non-text keys give empty fields.
  static Placemark fromAddressDictionary(const base::Value& dictionary, const Location& location);
};

}  // namespace kits
