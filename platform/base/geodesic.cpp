/*
 * Computes ellipsoidal distance by Vincenty's inverse method. Latitudes become reduced latitudes,
 * and the longitude on the auxiliary sphere is iterated until it changes by under 1e-12 radians.
 * The series terms A, B and deltaSigma then turn the angular distance into metres along the
 * semi-minor axis. Invalid input gives NaN before any work, coincident points give 0 inside the
 * loop, and if 200 iterations do not settle a haversine on the mean radius is returned.
 */
#include "platform/base/geodesic.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace base {
namespace {

constexpr double kA = 6378137.0;          // semi-major axis, metres
constexpr double kF = 1 / 298.257223563;  // flattening
constexpr double kB = kA * (1 - kF);      // semi-minor axis
// (2a + b) / 3 is about 6371009 m; only the haversine fallback uses it.
constexpr double kMeanRadius = (2 * kA + kB) / 3;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Longitude is not range-checked here, because the difference is reduced later.
bool valid(GeoCoordinate c) {
  return std::isfinite(c.latitude) && std::isfinite(c.longitude) && c.latitude >= -90 &&
         c.latitude <= 90;
}

double haversine(GeoCoordinate a, GeoCoordinate b) {
  double dLat = radians(b.latitude - a.latitude);
  double dLon = radians(b.longitude - a.longitude);
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.latitude)) *
                                                           std::cos(radians(b.latitude)) *
                                                           std::sin(dLon / 2) * std::sin(dLon / 2);
  // h is capped at 1 because rounding can push it just above 1, where asin would return NaN.
  return 2 * kMeanRadius * std::asin(std::sqrt(std::fmin(1.0, h)));
}

}  // namespace

double geodesicDistance(GeoCoordinate a, GeoCoordinate b) {
  if (!valid(a) || !valid(b)) return std::numeric_limits<double>::quiet_NaN();
  // remainder brings the difference into -pi..pi, so longitudes 179 and -179 are 2 degrees apart,
  // not 358.
  double L = std::remainder(radians(b.longitude - a.longitude), 2 * std::numbers::pi);
  double U1 = std::atan((1 - kF) * std::tan(radians(a.latitude)));
  double U2 = std::atan((1 - kF) * std::tan(radians(b.latitude)));
  double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
  double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

  double lambda = L;
  double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
  bool converged = false;
  for (int iteration = 0; iteration < 200; ++iteration) {
    double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    double t1 = cosU2 * sinLambda;
    double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
    sinSigma = std::sqrt(t1 * t1 + t2 * t2);
    if (sinSigma == 0) return 0;  // the same point
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSqAlpha = 1 - sinAlpha * sinAlpha;
    // On the equator cosSqAlpha is 0 and the term below vanishes.
    cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
    double C = kF / 16 * cosSqAlpha * (4 + kF * (4 - 3 * cosSqAlpha));
    double previous = lambda;
    lambda = L + (1 - C) * kF * sinAlpha *
                     (sigma + C * sinSigma *
                                  (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    if (std::fabs(lambda - previous) < 1e-12) {
      converged = true;
      break;
    }
  }
  if (!converged) return haversine(a, b);

  double uSq = cosSqAlpha * (kA * kA - kB * kB) / (kB * kB);
  double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
  double deltaSigma = B * sinSigma *
                      (cos2SigmaM + B / 4 *
                                        (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                                         B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                                             (-3 + 4 * cos2SigmaM * cos2SigmaM)));
  return kB * A * (sigma - deltaSigma);
}

}  // namespace base
