#include "platform/kits/location/geocoder.h"

#include <algorithm>

#include "platform/base/run_loop.h"
#include "platform/kits/location/china_cities.h"
#include "platform/kits/location/location_manager.h"

namespace kits {
namespace {

constexpr double kCityRadiusMetres = 100000.0;

std::optional<Placemark> lookUp(const Location& location) {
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

std::shared_ptr<Geocoder> Geocoder::create() {
  return std::shared_ptr<Geocoder>(new Geocoder);
}

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
  uint64_t id = nextId_++;
  pending_.push_back({id, location, std::move(completion)});
  base::dispatchMain([self = shared_from_this(), id] { self->answer(id); });
}

void Geocoder::cancelGeocode() {
  for (Request& request : pending_) request.cancelled = true;
}

void Geocoder::answer(uint64_t id) {
  auto it =
      std::find_if(pending_.begin(), pending_.end(), [id](const Request& r) { return r.id == id; });
  if (it == pending_.end()) return;
  Request request = std::move(*it);
  pending_.erase(it);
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
