// The map kit's location service: follows the device (location_manager.h) and reports each
// position in the kit's system, for the map view to draw. Starting asks for when-in-use
// authorisation if nobody has yet; a refusal or a lost fix reaches the delegate as a failure.
// Callbacks come on the main loop. REQUIRES: used on the main thread.
#pragma once

#include <memory>
#include <optional>

#include "platform/kits/error.h"
#include "platform/kits/map/user_location.h"

namespace kits {

class LocationManager;
class MapLocationService;

// Both operations are optional; the defaults do nothing.
class MapLocationServiceDelegate {
 public:
  virtual ~MapLocationServiceDelegate() = default;
  virtual void didUpdateUserLocation(MapLocationService& service, const UserLocation& location) {}
  virtual void didFailToLocateUserWithError(MapLocationService& service, const Error& error) {}
};

class MapLocationService : public std::enable_shared_from_this<MapLocationService> {
 public:
  static std::shared_ptr<MapLocationService> create();
  ~MapLocationService();

  MapLocationService(const MapLocationService&) = delete;
  MapLocationService& operator=(const MapLocationService&) = delete;

  // Held weakly.
  void setDelegate(std::weak_ptr<MapLocationServiceDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<MapLocationServiceDelegate> delegate() const { return delegate_.lock(); }

  void startUserLocationService();
  void stopUserLocationService();
  bool isRunning() const;
  // The last position reported.
  const std::optional<UserLocation>& userLocation() const { return userLocation_; }

 private:
  class Listener;
  MapLocationService() = default;

  void update(const Location& location);
  void fail(const Error& error);

  std::weak_ptr<MapLocationServiceDelegate> delegate_;
  std::shared_ptr<LocationManager> manager_;
  std::shared_ptr<Listener> listener_;
  std::optional<UserLocation> userLocation_;
};

}  // namespace kits
