/*
 * Builds fixes and measures geodesic distance between two of them, refusing to measure when either
 * coordinate fails isValidCoordinate.
 */
#include "platform/kits/location/location.h"

#include <limits>

#include "platform/base/clock.h"
#include "platform/base/geodesic.h"

namespace kits {

Location::Location(double latitude, double longitude)
    : Location({latitude, longitude}, 5.0, base::now()) {}

Location::Location(Coordinate coordinate, double horizontalAccuracy, double timestamp)
    : coordinate_(coordinate), horizontalAccuracy_(horizontalAccuracy), timestamp_(timestamp) {}

double Location::distanceFromLocation(const Location& other) const {
  // A NaN result makes any comparison false, so a check such as distance >= filter fails for it.
  if (!isValidCoordinate(coordinate_) || !isValidCoordinate(other.coordinate_)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return base::geodesicDistance({coordinate_.latitude, coordinate_.longitude},
                                {other.coordinate_.latitude, other.coordinate_.longitude});
}

}  // namespace kits
