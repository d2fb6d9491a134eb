/*
 * Converts between WGS-84, GCJ-02 and BD-09 and writes a position as BD-09 text under "x" and "y".
 * GCJ-02 adds a polynomial-and-sine offset, in metres on the Krasovsky ellipsoid, only inside a
 * rough China box; BD-09 nudges GCJ-02 in polar form and shifts it. The inverse to WGS-84 is found
 * by iteration.
 */
#include "platform/kits/map/coordinate_converter.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/base/value_readers.h"

namespace kits {
namespace {

constexpr double kPi = std::numbers::pi;
// The Krasovsky 1940 ellipsoid the GCJ-02 offset is defined on.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kBdPi = kPi * 3000.0 / 180.0;

// x and y are degrees from 105°E, 35°N; the result is metres, which wgs84ToGcj02 turns into
// degrees.
double offsetLatitude(double x, double y) {
  double d = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
  d += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  d += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  d += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return d;
}

double offsetLongitude(double x, double y) {
  double d = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
  d += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  d += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  d += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return d;
}

}  // namespace

// A plain rectangle: any point inside is offset, in China or not.
bool isOutOfChina(Coordinate c) {
  return c.longitude < 72.004 || c.longitude > 137.8347 || c.latitude < 0.8293 ||
         c.latitude > 55.8271;
}

Coordinate wgs84ToGcj02(Coordinate c) {
  if (isOutOfChina(c)) return c;
  double x = c.longitude - 105.0;
  double y = c.latitude - 35.0;
  double radLat = c.latitude / 180.0 * kPi;
  double magic = 1.0 - kEccentricitySquared * std::sin(radLat) * std::sin(radLat);
  double sqrtMagic = std::sqrt(magic);
  // Dividing by the meridian radius a(1-e²)/magic^1.5, and below by the parallel radius
  // a·cosφ/√magic, turns metres into radians; 180/π makes degrees.
  double dLat = offsetLatitude(x, y) * 180.0 /
                ((kSemiMajorAxis * (1.0 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
  double dLng =
      offsetLongitude(x, y) * 180.0 / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {c.latitude + dLat, c.longitude + dLng};
}

Coordinate gcj02ToWgs84(Coordinate gcj) {
  // The offset has no closed inverse; it changes slowly, so a few fixed-point steps converge.
  Coordinate w = gcj;
  // Each step maps the estimate forward and moves back by the error, stopping once both are under
  // 1e-10 degrees (about 0.01 mm) or after 10 steps; outside the box the first step is exact.
  for (int i = 0; i < 10; ++i) {
    Coordinate g = wgs84ToGcj02(w);
    double dLat = g.latitude - gcj.latitude;
    double dLng = g.longitude - gcj.longitude;
    w.latitude -= dLat;
    w.longitude -= dLng;
    if (std::fabs(dLat) < 1e-10 && std::fabs(dLng) < 1e-10) break;
  }
  return w;
}

Coordinate gcj02ToBd09(Coordinate c) {
  double x = c.longitude;
  double y = c.latitude;
  double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kBdPi);
  double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kBdPi);
  return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

Coordinate bd09ToGcj02(Coordinate c) {
  double x = c.longitude - 0.0065;
  double y = c.latitude - 0.006;
  double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBdPi);
  double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kBdPi);
  return {z * std::sin(theta), z * std::cos(theta)};
}

Coordinate wgs84ToBd09(Coordinate c) {
  return gcj02ToBd09(wgs84ToGcj02(c));
}

Coordinate bd09ToWgs84(Coordinate c) {
  return gcj02ToWgs84(bd09ToGcj02(c));
}

base::Value convertToMapCoordinate(Coordinate coordinate, MapCoordinateSource source) {
  // Only kDevice positions are taken as WGS-84; any other source is treated as GCJ-02 already.
  Coordinate bd09 =
      source == MapCoordinateSource::kDevice ? wgs84ToBd09(coordinate) : gcj02ToBd09(coordinate);
  auto text = [](double degrees) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12f", degrees);
    return std::string(buffer);
  };
  return base::Value{{"x", text(bd09.longitude)}, {"y", text(bd09.latitude)}};
}

Coordinate decodeMapCoordinate(const base::Value& encoded) {
  // The value stays BD-09; nothing converts it back.
  return Coordinate{base::doubleValue(encoded, "y"), base::doubleValue(encoded, "x")};
}

}  // namespace kits
