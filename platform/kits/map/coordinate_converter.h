// Conversions between the three datums of maps of China, with the published formulas:
//   - WGS-84: what devices and GPS report;
//   - GCJ-02: the national datum, WGS-84 with a position-dependent offset (system maps app);
//   - BD-09: the map kit's own, GCJ-02 with a further offset.
// Outside mainland China's rectangle GCJ-02 is WGS-84 unchanged. The inverse directions are
// approximate to well under a metre. Pure functions; thread-safe.
#pragma once

#include "platform/base/value.h"
#include "platform/kits/location/coordinate.h"

namespace kits {

// True where the GCJ-02 offset does not apply (outside the rectangle around mainland China).
bool isOutOfChina(Coordinate wgs84);

Coordinate wgs84ToGcj02(Coordinate wgs84);
Coordinate gcj02ToWgs84(Coordinate gcj02);
Coordinate gcj02ToBd09(Coordinate gcj02);
Coordinate bd09ToGcj02(Coordinate bd09);
Coordinate wgs84ToBd09(Coordinate wgs84);
Coordinate bd09ToWgs84(Coordinate bd09);

// The map kit's own conversion call: a coordinate from `source` into the kit's system (BD-09),
// answered as an encoded pair, {"x": longitude text, "y": latitude text}, that
// decodeMapCoordinate reads back.
enum class MapCoordinateSource { kDevice = 0 /* WGS-84 */, kGcj02 = 1 };
base::Value convertToMapCoordinate(Coordinate coordinate, MapCoordinateSource source);
// The coordinate of an encoded pair; a missing or unreadable part reads as 0.
Coordinate decodeMapCoordinate(const base::Value& encoded);

}  // namespace kits
