#include "platform/base/geodesic.h"

#include <cmath>

#include <gtest/gtest.h>

namespace base {
namespace {

double dms(double degrees, double minutes, double seconds) {
  double sign = degrees < 0 ? -1 : 1;
  return sign * (std::fabs(degrees) + minutes / 60 + seconds / 3600);
}

TEST(GeodesicTest, MatchesKnownDistances) {
  struct {
    GeoCoordinate a, b;
    double metres, tolerance;
  } cases[] = {
      // Vincenty's own example: Flinders Peak to Buninyong.
      {{dms(-37, 57, 3.72030), dms(144, 25, 29.52440)},
       {dms(-37, 39, 10.15610), dms(143, 55, 35.38390)},
       54972.271,
       0.001},
      // One degree of longitude on the equator.
      {{0, 0}, {0, 1}, 111319.491, 0.001},
      // Pole to pole along a meridian.
      {{90, 0}, {-90, 0}, 20003931.459, 0.01},
      // Across the antimeridian.
      {{0, 179.5}, {0, -179.5}, 111319.491, 0.001},
      // Beijing to Shanghai (Tian'anmen to the Bund), about 1067 km.
      {{39.9087, 116.3975}, {31.2397, 121.4998}, 1067.3e3, 2e3},
      {{31.2304, 121.4737}, {31.2304, 121.4737}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(geodesicDistance(c.a, c.b), c.metres, c.tolerance);
    EXPECT_NEAR(geodesicDistance(c.b, c.a), c.metres, c.tolerance);
  }
}

TEST(GeodesicTest, SmallMovesAndBadInput) {
  // About 100 m north: 0.0009 degrees of latitude at Shanghai.
  double d = geodesicDistance({31.2304, 121.4737}, {31.2313, 121.4737});
  EXPECT_NEAR(d, 99.8, 0.5);
  // Nearly antipodal points still give a sensible answer.
  double far = geodesicDistance({0, 0}, {0.5, 179.7});
  EXPECT_GT(far, 19.9e6);
  EXPECT_LT(far, 20.1e6);
  EXPECT_TRUE(std::isnan(geodesicDistance({91, 0}, {0, 0})));
  EXPECT_TRUE(std::isnan(geodesicDistance({NAN, 0}, {0, 0})));
  EXPECT_TRUE(std::isnan(geodesicDistance({0, INFINITY}, {0, 0})));
}

}  // namespace
}  // namespace base
