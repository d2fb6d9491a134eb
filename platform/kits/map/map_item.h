// Hand-off of a route to the system's maps app: map items (a placemark with a name, or the
// current location) opened with launch options. The system maps app takes GCJ-02 coordinates.
// See hand_off.h for the record each hand-off leaves. Thread-safe.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kits/location/coordinate.h"

namespace kits {

// A place at a GCJ-02 coordinate, without an address.
struct MapPlacemark {
  Coordinate coordinate;
};

inline constexpr const char* kLaunchOptionsDirectionsModeKey = "directionsMode";
inline constexpr const char* kLaunchOptionsDirectionsModeDriving = "driving";

class MapItem {
 public:
  explicit MapItem(MapPlacemark placemark) : placemark_(placemark) {}
  static MapItem mapItemForCurrentLocation();

  const MapPlacemark& placemark() const { return placemark_; }
  bool isCurrentLocation() const { return currentLocation_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Whether this system can open its maps app with items and options; always here.
  static bool canOpenMapsWithItems() { return true; }
  // One item shows it: maps://?daddr=<place>&dname=<name>. Two or more ask for directions
  // from the first to the last: maps://?saddr=<start>&daddr=<place>&dname=<name>, with
  // "&dirflg=d" when launchOptions[kLaunchOptionsDirectionsModeKey] is driving. A place is
  // "<%.8f>,<%.8f>" (latitude, longitude), the current location "current"; the name is
  // form-escaped. False for no items.
  static bool openMapsWithItems(const std::vector<MapItem>& items,
                                const std::map<std::string, std::string>& launchOptions);

 private:
  MapPlacemark placemark_;
  bool currentLocation_ = false;
  std::string name_;
};

}  // namespace kits
