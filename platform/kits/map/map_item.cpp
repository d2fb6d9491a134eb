/*
 * Builds the system maps app's URL from a list of map items and hands it off through
 * internal::handOff, which opens it and keeps the record. Only the first and last items are read;
 * any items between them are ignored.
 */
#include "platform/kits/map/map_item.h"

#include "platform/kits/map/hand_off.h"
#include "platform/kits/map/url_text.h"

namespace kits {
namespace {

std::string placeText(const MapItem& item) {
  // The current-location item holds an empty placemark, so it is written as the word "current" and
  // not as a coordinate.
  if (item.isCurrentLocation()) return "current";
  return internal::degreesText(item.placemark().coordinate.latitude) + "," +
         internal::degreesText(item.placemark().coordinate.longitude);
}

}  // namespace

MapItem MapItem::mapItemForCurrentLocation() {
  MapItem item(MapPlacemark{});
  item.currentLocation_ = true;
  return item;
}

bool MapItem::openMapsWithItems(const std::vector<MapItem>& items,
                                const std::map<std::string, std::string>& launchOptions) {
  if (items.empty()) return false;
  const MapItem& destination = items.back();
  HandOffRecord record;
  record.app = kHandOffSystemMaps;
  record.destination = destination.placemark().coordinate;
  record.destinationName = destination.name();
  record.coordinateSystem = "gcj02";
  record.url = "maps://?";
  if (items.size() > 1) {
    const MapItem& start = items.front();
    // A start at the current location leaves record.start as nullopt, though the URL still gets
    // saddr=current.
    if (!start.isCurrentLocation()) record.start = start.placemark().coordinate;
    record.url += "saddr=" + placeText(start) + "&";
    auto mode = launchOptions.find(kLaunchOptionsDirectionsModeKey);
    if (mode != launchOptions.end()) record.directionsMode = mode->second;
  }
  record.url +=
      "daddr=" + placeText(destination) + "&dname=" + internal::formEscaped(destination.name());
  if (record.directionsMode == kLaunchOptionsDirectionsModeDriving) record.url += "&dirflg=d";
  return internal::handOff(std::move(record));
}

}  // namespace kits
