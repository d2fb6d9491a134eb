/*
 * Answers reverse-geocode requests on a later main-loop turn, one dispatched turn per request,
 * from either a placemark stored as JSON in settings or the nearest city in the offline gazetteer.
 * Requests wait in pending_ under increasing ids, and answer finds its own by id and removes it
 * before calling the completion.
 */
#include "platform/kits/location/geocoder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/location/china_cities.h"
#include "platform/kits/location/location_manager.h"

namespace kits {
namespace {

// A location more than 100 km from every city centre gives no result.
constexpr double kCityRadiusMetres = 100000.0;
constexpr const char* kPlacemarkKey = "location.placemark";

std::optional<Placemark> lookUp(const Location& location) {
  std::string given = base::Settings::shared().string(kPlacemarkKey);
  if (!given.empty()) {
    std::optional<base::Value> dictionary = base::parseJson(given);
    if (dictionary && dictionary->is_object()) {
      // A JSON object in the setting takes precedence over the gazetteer.
      return Placemark::fromAddressDictionary(*dictionary, location);
    }
    // The JSON null written by setPlacemarkForTesting with no placemark forces no result;
    // unparsable text or any other JSON type is warned about and falls through to the gazetteer.
    if (dictionary && dictionary->is_null()) return std::nullopt;
    base::logWarning("geocoder: ignoring malformed setting " + std::string(kPlacemarkKey));
  }
  // Invalid coordinates, NaN included, never reach the gazetteer.
  if (!isValidCoordinate(location.coordinate())) return std::nullopt;
  const ChinaCity* city = nearestChinaCity(location.coordinate(), kCityRadiusMetres);
  if (!city) return std::nullopt;
  return Placemark{.location = location,
                   .name = city->city,
                   .locality = city->city,
                   .administrativeArea = city->province,
                   .country = "中国",
                   .isoCountryCode = "CN"};
}

}  // namespace

void setPlacemarkForTesting(const std::optional<Placemark>& placemark) {
  base::Settings::shared().set(kPlacemarkKey, placemark
                                                  ? base::dumpJson(placemark->addressDictionary())
                                                  : std::string("null"));
}

std::shared_ptr<Geocoder> Geocoder::create() {
  return std::shared_ptr<Geocoder>(new Geocoder);
}

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
  uint64_t id = nextId_++;
  pending_.push_back({id, location, std::move(completion)});
  // shared_from_this keeps the geocoder alive until its answer runs.
  base::dispatchMain([self = shared_from_this(), id] { self->answer(id); });
}

void Geocoder::cancelGeocode() {
  // Cancelled requests still complete, with kGeocodeCanceled, on their own turn.
  for (Request& request : pending_) request.cancelled = true;
}

void Geocoder::answer(uint64_t id) {
  auto it =
      std::find_if(pending_.begin(), pending_.end(), [id](const Request& r) { return r.id == id; });
  if (it == pending_.end()) return;
  Request request = std::move(*it);
  pending_.erase(it);
  // A request with no completion is dropped without a lookup.
  if (!request.completion) return;
  if (request.cancelled) {
    request.completion({}, makeLocationError(LocationErrorCode::kGeocodeCanceled));
  } else if (auto placemark = lookUp(request.location)) {
    request.completion({*placemark}, std::nullopt);
  } else {
    request.completion({}, makeLocationError(LocationErrorCode::kGeocodeFoundNoResult));
  }
}

}  // namespace kits
