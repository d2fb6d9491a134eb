/*
 * Tests conversions among the WGS-84, GCJ-02 and BD-09 coordinate systems: fixed results near
 * Beijing, round-trip accuracy at points across China, the rule that GCJ-02 leaves points outside
 * China unchanged, and the encode and decode pair used by the map kit.
 */
#include "platform/kits/map/coordinate_converter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace kits {
namespace {

// Compares each axis on its own, with the tolerance in degrees.
void expectNear(Coordinate actual, Coordinate expected, double tolerance) {
  EXPECT_NEAR(actual.latitude, expected.latitude, tolerance);
  EXPECT_NEAR(actual.longitude, expected.longitude, tolerance);
}

TEST(CoordinateConverterTest, KnownPointsInBeijing) {
  const Coordinate p{39.915, 116.404};
  // 5e-9 degrees of latitude is about 0.56 mm.
  expectNear(bd09ToGcj02(p), {39.90865674, 116.39762729}, 5e-9);
  expectNear(gcj02ToBd09(p), {39.92133699, 116.41036949}, 5e-9);
  expectNear(wgs84ToGcj02(p), {39.91640428, 116.41024450}, 5e-9);
  // Chained forms agree with their steps.
  EXPECT_EQ(wgs84ToBd09(p), gcj02ToBd09(wgs84ToGcj02(p)));
}

TEST(CoordinateConverterTest, RoundTripsStayWithinCentimetres) {
  // Across China: the capital, the far south, the north-east, the west, Tibet.
  const Coordinate points[] = {
      {39.9042, 116.4074}, {22.5431, 114.0579}, {45.8038, 126.5350},
      {43.8256, 87.6168},  {29.6520, 91.1721},
  };
  for (const Coordinate& p : points) {
    SCOPED_TRACE(::testing::Message() << p.latitude << "," << p.longitude);
    // 1e-9 degrees is about 0.1 mm, far tighter than the BD-09 round trips below.
    expectNear(gcj02ToWgs84(wgs84ToGcj02(p)), p, 1e-9);
    expectNear(bd09ToGcj02(gcj02ToBd09(p)), p, 2e-6);  // the published inverse: ~0.2 m
    expectNear(bd09ToWgs84(wgs84ToBd09(p)), p, 2e-6);
  }
}

TEST(CoordinateConverterTest, OutsideChinaOnlyTheMapKitOffsetApplies) {
  const Coordinate london{51.5074, -0.1278};
  EXPECT_TRUE(isOutOfChina(london));
  // Outside China the GCJ-02 steps return the input exactly, in both directions.
  EXPECT_EQ(wgs84ToGcj02(london), london);
  EXPECT_EQ(gcj02ToWgs84(london), london);
  // The BD-09 step still moves the point.
  EXPECT_NE(wgs84ToBd09(london), london);
  EXPECT_FALSE(isOutOfChina({39.9042, 116.4074}));
}

TEST(CoordinateConverterTest, TheKitsConversionCallDecodesToItsSystem) {
  const Coordinate device{39.9042, 116.4074};
  // After encoding and decoding, the result must match the direct conversion within 1e-11 degrees.
  expectNear(decodeMapCoordinate(convertToMapCoordinate(device, MapCoordinateSource::kDevice)),
             wgs84ToBd09(device), 1e-11);
  expectNear(decodeMapCoordinate(convertToMapCoordinate(device, MapCoordinateSource::kGcj02)),
             gcj02ToBd09(device), 1e-11);
  // A value not in the encoded form decodes to (0, 0) rather than failing.
  EXPECT_EQ(decodeMapCoordinate(base::Value("39,116")), (Coordinate{0, 0}));
}

}  // namespace
}  // namespace kits
