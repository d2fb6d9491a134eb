/*
 * Turns the stored device position into distance text for a place. The presence test reads the raw
 * stored dictionary; only when both members are there does the distance use the converted
 * position.
 */
#include "tvl_ios/session/TVLOwnDistance.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

bool isCoordinate(const base::Value& value) {
  // A number or a non-empty string counts as a coordinate; a missing member or an empty string
  // does not.
  return value.is_number() || base::isNonEmptyString(value);
}

}  // namespace

bool TVLHasOwnPosition() {
  base::Value stored = TVLUserPassport::getCurrentCLLocationForGPS();
  return isCoordinate(base::member(stored, "latitude")) &&
         isCoordinate(base::member(stored, "longitude"));
}

std::string TVLDistanceFromOwnPosition(double latitude, double longitude) {
  if (!TVLHasOwnPosition()) return "未知";
  base::Value own = TVLUserPassport::getCurrentCLLocation();
  return distanceStrBetweenOrderByLat1(base::doubleValue(own, "latitude"), latitude,
                                       base::doubleValue(own, "longitude"), longitude);
}
