/*
 * Connects a LocationManager to the map kit's delegate. The private Listener receives each device
 * fix, and update converts the fix from WGS-84 to BD-09, stores it, and passes it on to the
 * delegate. The service must be made through create, because weak_from_this needs it to be owned
 * by a shared_ptr.
 */
#include "platform/kits/map/map_location_service.h"

#include "platform/kits/location/location_manager.h"
#include "platform/kits/map/coordinate_converter.h"

namespace kits {

// Hears the device for the service, which it holds weakly.
class MapLocationService::Listener : public LocationManagerDelegate {
 public:
  // The service owns the listener, and the listener holds the service weakly, so neither keeps the
  // other alive.
  explicit Listener(std::weak_ptr<MapLocationService> service) : service_(std::move(service)) {}

  bool didUpdateLocations(LocationManager&, const std::vector<Location>& locations) override {
    auto service = service_.lock();
    // Only the newest fix in a batch is reported. An empty batch, or a service that has already
    // been destroyed, is ignored.
    if (service && !locations.empty()) service->update(locations.back());
    return true;
  }
  void didFailWithError(LocationManager&, const Error& error) override {
    if (auto service = service_.lock()) service->fail(error);
  }

 private:
  std::weak_ptr<MapLocationService> service_;
};

std::shared_ptr<MapLocationService> MapLocationService::create() {
  // This uses new rather than make_shared, because make_shared cannot reach the private
  // constructor.
  return std::shared_ptr<MapLocationService>(new MapLocationService);
}

MapLocationService::~MapLocationService() {
  if (manager_) manager_->stopUpdatingLocation();
}

void MapLocationService::startUserLocationService() {
  // The manager and listener are made only once. Later starts reuse them, but each start still
  // asks for authorisation.
  if (!manager_) {
    manager_ = LocationManager::create();
    listener_ = std::make_shared<Listener>(weak_from_this());
    manager_->setDelegate(listener_);
  }
  manager_->requestWhenInUseAuthorization();
  manager_->startUpdatingLocation();
}

void MapLocationService::stopUserLocationService() {
  if (manager_) manager_->stopUpdatingLocation();
}

bool MapLocationService::isRunning() const {
  return manager_ && manager_->isUpdating();
}

void MapLocationService::update(const Location& location) {
  // The position is stored before the delegate is told, so a delegate that reads userLocation()
  // sees the new fix.
  userLocation_ = UserLocation{location, wgs84ToBd09(location.coordinate())};
  if (auto delegate = delegate_.lock()) delegate->didUpdateUserLocation(*this, *userLocation_);
}

void MapLocationService::fail(const Error& error) {
  if (auto delegate = delegate_.lock()) delegate->didFailToLocateUserWithError(*this, error);
}

}  // namespace kits
