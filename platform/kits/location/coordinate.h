// A position on the earth in degrees. Which datum it is in (WGS-84, GCJ-02 or BD-09) is the
// caller's to know; the map kit converts between them. A plain value.
#pragma once

#include <cmath>

namespace kits {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

// Latitude within [-90, 90] and longitude within [-180, 180]; NaN is invalid.
inline bool isValidCoordinate(const Coordinate& c) {
  return std::fabs(c.latitude) <= 90.0 && std::fabs(c.longitude) <= 180.0;
}

}  // namespace kits
