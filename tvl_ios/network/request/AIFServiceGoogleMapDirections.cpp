/*
 * Reads the directions base address from settings on every call, so a changed setting is seen by
 * the next request.
 */
#include "tvl_ios/network/request/AIFServiceGoogleMapDirections.h"

#include "platform/base/settings.h"

std::string AIFServiceGoogleMapDirections::onlineApiBaseUrl() const {
  return base::Settings::shared().string("map_directions.address");
}
