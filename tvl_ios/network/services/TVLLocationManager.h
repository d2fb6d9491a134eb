// The device location recorder: a self-contained locator, apart from the location service,
// that takes one position, records the province it lies in ("DeviceActivationAddress" in the
// user defaults) and hands the position to an optional callback; and the store of an address
// the user picked (province, city, district and optional town) under "areaInfo", with the
// "UserSaveAddress" notification.
//
// Position dictionaries are {"gpsLatitude", "gpsLongitude"}, "%f" texts in device coordinates.
// REQUIRES: main thread, except the class operations, which are thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/location/geocoder.h"
#include "platform/kits/location/location_manager.h"

inline constexpr const char* kTVLUserSaveAddressNotification = "UserSaveAddress";

class TVLLocationManager : public kits::LocationManagerDelegate,
                           public std::enable_shared_from_this<TVLLocationManager> {
 public:
  // The position dictionary (null after a failure) and the recorder.
  using GpsLocationBlock = std::function<void(const base::Value& position, TVLLocationManager&)>;

  // Created once (again after a simulated relaunch). REQUIRES: main thread.
  static std::shared_ptr<TVLLocationManager> shareLocationManager();

  // Stores `address` when it carries non-empty "provinceName", "provinceId", "cityName",
  // "cityId", "districtName" and "districtId" (and "townName"/"townId" when both are given);
  // posts "UserSaveAddress" when asked. Anything less stores and posts nothing.
  static void addressSaveWithDict(const base::Value& address, bool isPostNotice);
  static void postAddressChangeNotification();
  // The stored "areaInfo"; null when none.
  static base::Value getPrefrenceAddressDict();

  // Starts a locate (asking for when-in-use authorisation when it may be asked).
  void turningOnLocation();
  // Answers an empty dictionary.
  base::Value getAddressWithGps(const base::Value& position, bool isUpdateLocation);

  void setGpsLocation(GpsLocationBlock block) { gpsLocation_ = std::move(block); }
  bool isGetAddress() const { return isGetAddress_; }
  void setIsGetAddress(bool isGetAddress) { isGetAddress_ = isGetAddress; }
  bool isLoadEdLocation() const { return isLoadEdLocation_; }
  const std::shared_ptr<kits::LocationManager>& locationManager() const { return locationManager_; }
  const std::shared_ptr<kits::Geocoder>& geocoder() const { return geocoder_; }

  bool didUpdateLocations(kits::LocationManager& manager,
                          const std::vector<kits::Location>& locations) override;
  void didUpdateToLocation(kits::LocationManager& manager, const kits::Location& newLocation,
                           const std::optional<kits::Location>& oldLocation) override;
  void didFailWithError(kits::LocationManager& manager, const kits::Error& error) override;
  void didChangeAuthorizationStatus(kits::LocationManager& manager,
                                    kits::LocationAuthorizationStatus status) override;

 private:
  TVLLocationManager() = default;
  // Sets up the location manager and geocoder once the recorder is shared.
  void start();
  void located(const kits::Location& location);

  std::shared_ptr<kits::LocationManager> locationManager_;
  std::shared_ptr<kits::Geocoder> geocoder_;
  GpsLocationBlock gpsLocation_;
  bool isGetAddress_ = true;
  bool isLoadEdLocation_ = false;
};
