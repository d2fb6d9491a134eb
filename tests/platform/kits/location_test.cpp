#include "platform/kits/location/location.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kits {
namespace {

TEST(LocationTest, DistanceIsTheGeodesicAndInvalidCoordinatesGiveNotANumber) {
  // About 60 m east at Beijing's latitude: the scale of the moved-far-enough test.
  Location a(39.9042, 116.4074), b(39.9042, 116.4081);
  EXPECT_NEAR(a.distanceFromLocation(b), 59.8, 0.2);
  EXPECT_EQ(a.distanceFromLocation(a), 0.0);

  EXPECT_TRUE(std::isnan(Location(91, 0).distanceFromLocation(a)));
  EXPECT_TRUE(std::isnan(a.distanceFromLocation(Location(0, 181))));
  EXPECT_TRUE(std::isnan(a.distanceFromLocation(Location(0, NAN))));
}

}  // namespace
}  // namespace kits
