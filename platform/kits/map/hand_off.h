// Hand-offs of a destination to a navigation app, and the record of each one. Every hand-off
// (navigation.h, map_item.h) builds a URL of the target app, opens it through the system's
// URL opening, and appends a HandOffRecord, which tests read back. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/kits/location/coordinate.h"

namespace kits {

inline constexpr const char* kHandOffMapKitApp = "baidumap";  // the map kit's own app
inline constexpr const char* kHandOffSystemMaps = "maps";     // the system's maps app

struct HandOffRecord {
  std::string app;  // kHandOffMapKitApp or kHandOffSystemMaps
  // Where the route starts; nullopt: the current location.
  std::optional<Coordinate> start;
  Coordinate destination;
  std::string destinationName;
  std::string coordinateSystem;  // "bd09" or "gcj02"
  int naviType = 0;              // the map kit's app only
  std::string backScheme;        // the map kit's app only
  std::string directionsMode;    // the system maps app only, e.g. "driving"
  std::string url;               // what was opened
  bool opened = false;           // whether the system took the URL
};

namespace internal {
// Opens `record.url`, sets record.opened and keeps the record. Returns record.opened.
bool handOff(HandOffRecord record);
}  // namespace internal

namespace testing {
// Every hand-off since the last relaunch, oldest first.
std::vector<HandOffRecord> handOffRecords();
}  // namespace testing

}  // namespace kits
