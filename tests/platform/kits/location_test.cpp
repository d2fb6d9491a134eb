#include "platform/kits/location/location.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kits {
namespace {

TEST(LocationTest, DistanceIsTheWgs84Geodesic) {
  // Vincenty's own worked example: Flinders Peak to Buninyong, 54972.271 m.
  Location flinders(-(37 + 57 / 60.0 + 3.72030 / 3600), 144 + 25 / 60.0 + 29.52440 / 3600);
  Location buninyong(-(37 + 39 / 60.0 + 10.15610 / 3600), 143 + 55 / 60.0 + 35.38390 / 3600);
  EXPECT_NEAR(flinders.distanceFromLocation(buninyong), 54972.271, 0.001);
  EXPECT_NEAR(buninyong.distanceFromLocation(flinders), 54972.271, 0.001);

  // About 60 m east at Beijing's latitude: the scale the moved-far-enough test works at.
  Location a(39.9042, 116.4074), b(39.9042, 116.4081);
  EXPECT_NEAR(a.distanceFromLocation(b), 59.8, 0.2);
  EXPECT_EQ(a.distanceFromLocation(a), 0.0);

  // Nearly antipodal points, where Vincenty does not converge, still give an answer.
  double far = Location(0, 0).distanceFromLocation(Location(0.5, 179.7));
  EXPECT_GT(far, 19900000.0);
  EXPECT_LT(far, 20040000.0);
}

TEST(LocationTest, InvalidCoordinatesGiveNotANumber) {
  EXPECT_TRUE(std::isnan(Location(91, 0).distanceFromLocation(Location(0, 0))));
  EXPECT_TRUE(std::isnan(Location(0, 0).distanceFromLocation(Location(0, NAN))));
}

}  // namespace
}  // namespace kits
