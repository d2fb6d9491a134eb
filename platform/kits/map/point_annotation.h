// A marker on a map: a coordinate in the kit's system (BD-09) with a title and subtitle shown
// in its callout. Handed around as std::shared_ptr; the map view knows it by identity.
// Main thread only.
#pragma once

#include <string>

#include "platform/kits/location/coordinate.h"

namespace kits {

class PointAnnotation {
 public:
  const Coordinate& coordinate() const { return coordinate_; }
  void setCoordinate(const Coordinate& coordinate) { coordinate_ = coordinate; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& subtitle() const { return subtitle_; }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

 private:
  Coordinate coordinate_;
  std::string title_;
  std::string subtitle_;
};

}  // namespace kits
