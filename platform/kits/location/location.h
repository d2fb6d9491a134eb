// A fix of the device: a WGS-84 coordinate, how good it is and when it was taken. A plain value.
#pragma once

#include "platform/kits/location/coordinate.h"

namespace kits {

class Location {
 public:
  // A fix taken now (by the installed clock), 5 metres good.
  Location(double latitude, double longitude);
  Location(Coordinate coordinate, double horizontalAccuracy, double timestamp);

  const Coordinate& coordinate() const { return coordinate_; }
  // Metres; the radius the true position lies within.
  double horizontalAccuracy() const { return horizontalAccuracy_; }
  // Seconds since the Unix epoch.
  double timestamp() const { return timestamp_; }

  // Metres to `other` along the WGS-84 ellipsoid (base::geodesicDistance); NaN when either
  // coordinate is invalid.
  double distanceFromLocation(const Location& other) const;

 private:
  Coordinate coordinate_;
  double horizontalAccuracy_;
  double timestamp_;
};

}  // namespace kits
