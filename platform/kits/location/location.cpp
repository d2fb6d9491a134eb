#include "platform/kits/location/location.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/base/clock.h"

namespace kits {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Great-circle distance on the mean sphere; only for the antipodal pairs Vincenty cannot solve.
double sphericalDistance(Coordinate a, Coordinate b) {
  double dLat = (b.latitude - a.latitude) * kDegree;
  double dLng = (b.longitude - a.longitude) * kDegree;
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * kDegree) *
                                                           std::cos(b.latitude * kDegree) *
                                                           std::sin(dLng / 2) * std::sin(dLng / 2);
  return 2 * 6371008.8 * std::asin(std::sqrt(std::fmin(1.0, h)));
}

// Vincenty's inverse formula on the WGS-84 ellipsoid (sub-millimetre where it converges).
// TODO: switch to platform/base's geodesic distance once it is there.
double geodesicDistance(Coordinate p1, Coordinate p2) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double b = (1 - f) * a;
  double L = (p2.longitude - p1.longitude) * kDegree;
  double U1 = std::atan((1 - f) * std::tan(p1.latitude * kDegree));
  double U2 = std::atan((1 - f) * std::tan(p2.latitude * kDegree));
  double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
  double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

  double lambda = L;
  double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
  bool converged = false;
  for (int i = 0; i < 200; ++i) {
    double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    sinSigma = std::hypot(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
    if (sinSigma == 0) return 0;  // the same point
    cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
    sigma = std::atan2(sinSigma, cosSigma);
    double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
    cosSqAlpha = 1 - sinAlpha * sinAlpha;
    cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;  // equatorial
    double C = f / 16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
    double previous = lambda;
    lambda = L + (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma *
                                  (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    if (std::fabs(lambda - previous) < 1e-12) {
      converged = true;
      break;
    }
  }
  if (!converged) return sphericalDistance(p1, p2);

  double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
  double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
  double deltaSigma = B * sinSigma *
                      (cos2SigmaM + B / 4 *
                                        (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                                         B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) *
                                             (-3 + 4 * cos2SigmaM * cos2SigmaM)));
  return b * A * (sigma - deltaSigma);
}

}  // namespace

Location::Location(double latitude, double longitude)
    : Location({latitude, longitude}, 5.0, base::now()) {}

Location::Location(Coordinate coordinate, double horizontalAccuracy, double timestamp)
    : coordinate_(coordinate), horizontalAccuracy_(horizontalAccuracy), timestamp_(timestamp) {}

double Location::distanceFromLocation(const Location& other) const {
  if (!isValidCoordinate(coordinate_) || !isValidCoordinate(other.coordinate_)) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return geodesicDistance(coordinate_, other.coordinate_);
}

}  // namespace kits
