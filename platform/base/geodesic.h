// Distance along the WGS-84 ellipsoid between two positions, as the phone's location services
// compute it (Vincenty's inverse formula, millimetre-accurate). Thread-safe.
#pragma once

namespace base {

struct GeoCoordinate {
  double latitude = 0;   // degrees, -90..90
  double longitude = 0;  // degrees
};

// Metres between `a` and `b`. NaN when a coordinate is not finite or a latitude is outside
// -90..90. For nearly antipodal points, where the iteration does not settle, a spherical
// estimate (error well under 1%) is returned instead.
double geodesicDistance(GeoCoordinate a, GeoCoordinate b);

}  // namespace base
