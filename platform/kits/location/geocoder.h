// Reverse geocoding: from a WGS-84 position to the place it is in. The stand-in works offline
// from a table of Chinese cities (china_cities.h): a position within 100 km of a city centre
// gives that city; anything else (outside China included) fails with kGeocodeFoundNoResult.
// The setting "location.placemark" replaces the table: a JSON address dictionary (the keys of
// Placemark::addressDictionary, missing keys giving empty fields) is the answer for every
// position; "null" finds nothing. setPlacemarkForTesting writes it.
//
// Each request completes exactly once, on the main loop on a later turn: with placemarks, with
// an error, or, after cancelGeocode(), with kGeocodeCanceled. A request in flight keeps the
// geocoder alive. REQUIRES: used on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kits/error.h"
#include "platform/kits/location/location.h"
#include "platform/kits/location/placemark.h"

namespace kits {

// Makes every geocoder answer `placemark` (its position aside), or find nothing for nullopt,
// until the setting is unset.
void setPlacemarkForTesting(const std::optional<Placemark>& placemark);

class Geocoder : public std::enable_shared_from_this<Geocoder> {
 public:
  // Placemarks (empty on error) and the error, if any.
  using Completion = std::function<void(const std::vector<Placemark>& placemarks,
                                        const std::optional<Error>& error)>;

  static std::shared_ptr<Geocoder> create();

  Geocoder(const Geocoder&) = delete;
  Geocoder& operator=(const Geocoder&) = delete;

  void reverseGeocodeLocation(const Location& location, Completion completion);
  // Every request still in flight completes (on its turn) with kGeocodeCanceled.
  void cancelGeocode();
  bool isGeocoding() const { return !pending_.empty(); }

 private:
  Geocoder() = default;
  // Answers request `id`: looks its location up, or reports it cancelled.
  void answer(uint64_t id);

  struct Request {
    uint64_t id;
    Location location;
    Completion completion;
    bool cancelled = false;
  };
  std::vector<Request> pending_;
  uint64_t nextId_ = 1;
};

}  // namespace kits
