// A small offline gazetteer for the geocoding stand-in: the centres (WGS-84) of mainland China's
// municipalities, provincial capitals and a few other large cities. Constant data; thread-safe.
#pragma once

#include "platform/kits/location/coordinate.h"

namespace kits {

struct ChinaCity {
  const char* city;      // "深圳市"
  const char* province;  // "广东省"; a municipality is its own province ("北京市")
  Coordinate centre;
};

// The city whose centre is nearest to `wgs84`, when it lies within `radiusMetres`; else nullptr.
const ChinaCity* nearestChinaCity(Coordinate wgs84, double radiusMetres);

}  // namespace kits
