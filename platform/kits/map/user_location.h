// The user's position as the map kit hands it around: the device's fix and the same position in
// the kit's system (BD-09), where the map view draws it. A plain value.
#pragma once

#include "platform/kits/location/coordinate.h"
#include "platform/kits/location/location.h"

namespace kits {

struct UserLocation {
  Location location;      // WGS-84, as the device reported it
  Coordinate coordinate;  // BD-09
};

}  // namespace kits
