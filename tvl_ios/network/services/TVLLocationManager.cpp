/*
 * Records the device's position and administrative area. It locates once per update batch, hands
 * the position as text to an optional callback, optionally starts an address lookup on a
 * background queue, and reverse-geocodes to store the area name in user defaults. A separate path
 * saves a chosen province, city and district (with an optional town) as "areaInfo" and can post
 * the address-change notification.
 */
#include "tvl_ios/network/services/TVLLocationManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/device_info.h"
#include "platform/base/format.h"
#include "platform/base/global_queue.h"
#include "platform/base/log_sink.h"
#include "platform/base/notification_center.h"
#include "platform/base/process_wide.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"

using kits::LocationAuthorizationStatus;

namespace {

constexpr const char* kDeviceActivationAddress = "DeviceActivationAddress";
constexpr const char* kAreaInfo = "areaInfo";
constexpr const char* kIsUserChangeAreaInfo = "isUserChangeAreaInfo";
// How far the device must move before the recorder hears of it again.
constexpr double kDistanceFilterMetres = 1000.0;

// True only for the two granted states; not-determined, denied and restricted all count as
// unauthorised.
bool isAuthorized(LocationAuthorizationStatus status) {
  return status == LocationAuthorizationStatus::kAuthorizedAlways ||
         status == LocationAuthorizationStatus::kAuthorizedWhenInUse;
}

// {"divisionCode", "divisionName"} from two fields of `address`.
base::Value division(const base::Value& address, const char* id, const char* name) {
  // Builds, for example, {"divisionCode": address["cityId"], "divisionName": address["cityName"]}.
  return base::Value{{"divisionCode", base::member(address, id)},
                     {"divisionName", base::member(address, name)}};
}

bool hasText(const base::Value& address, const char* key) {
  return !base::stringValue(address, key).empty();
}

void runGetAddress(const std::weak_ptr<TVLLocationManager>& weak, base::Value position) {
  // The lambda holds only a weak pointer, so if the recorder is destroyed before the queue runs
  // the task, no lookup happens.
  base::dispatchGlobal([weak, position = std::move(position)] {
    if (auto recorder = weak.lock()) recorder->getAddressWithGps(position, false);
  });
}

}  // namespace

std::shared_ptr<TVLLocationManager> TVLLocationManager::shareLocationManager() {
  static auto& shared =
      base::processWide(new std::shared_ptr<TVLLocationManager>, [](auto& s) { s.reset(); });
  if (!shared) {
    shared = std::shared_ptr<TVLLocationManager>(new TVLLocationManager);
    // start() must follow the shared_ptr's creation because weak_from_this() is empty inside a
    // constructor, which would leave the location manager without a delegate.
    shared->start();
  }
  return shared;
}

void TVLLocationManager::start() {
  locationManager_ = kits::LocationManager::create();
  locationManager_->setDesiredAccuracy(kits::kLocationAccuracyBest);
  locationManager_->setDistanceFilter(kDistanceFilterMetres);
  locationManager_->setDelegate(weak_from_this());
  geocoder_ = kits::Geocoder::create();
}

void TVLLocationManager::turningOnLocation() {
  if (base::doubleValue(base::systemVersion()) < 8.0) {
    locationManager_->startUpdatingLocation();
    return;
  }
  if (!kits::LocationManager::locationServicesEnabled() &&
      isAuthorized(kits::LocationManager::authorizationStatus())) {
    return;
  }
  locationManager_->requestWhenInUseAuthorization();
  locationManager_->startUpdatingLocation();
}

void TVLLocationManager::didChangeAuthorizationStatus(kits::LocationManager& manager,
                                                      LocationAuthorizationStatus status) {
  switch (status) {
    case LocationAuthorizationStatus::kNotDetermined:
    case LocationAuthorizationStatus::kAuthorizedWhenInUse:
      manager.requestWhenInUseAuthorization();
      manager.startUpdatingLocation();
      break;
    case LocationAuthorizationStatus::kAuthorizedAlways:
      manager.requestAlwaysAuthorization();
      manager.startUpdatingLocation();
      break;
    default:
      break;
  }
}

bool TVLLocationManager::didUpdateLocations(kits::LocationManager& manager,
                                            const std::vector<kits::Location>& locations) {
  // Updates stop after the first batch, and only the batch's last (newest) fix is used.
  manager.stopUpdatingLocation();
  if (!locations.empty()) located(locations.back());
  return true;
}

void TVLLocationManager::didUpdateToLocation(kits::LocationManager& manager,
                                             const kits::Location& newLocation,
                                             const std::optional<kits::Location>&) {
  manager.stopUpdatingLocation();
  located(newLocation);
}

void TVLLocationManager::located(const kits::Location& location) {
  // Set once an address lookup has been started; from then on every later fix is ignored,
  // including the callback and the geocoding. Without isGetAddress_ it is never set, so every fix
  // goes through.
  if (isLoadEdLocation_) return;
  // Coordinates are formatted with "%f", six decimals, so 31.2304161 becomes "31.230416".
  base::Value position{{"gpsLatitude", base::format("%f", location.coordinate().latitude)},
                       {"gpsLongitude", base::format("%f", location.coordinate().longitude)}};
  if (isGetAddress_) {
    isLoadEdLocation_ = true;
    runGetAddress(weak_from_this(), position);
  }
  if (gpsLocation_) gpsLocation_(position, *this);
  std::weak_ptr<kits::Geocoder> weakGeocoder = geocoder_;
  // The completion captures the geocoder weakly, so it does not keep the geocoder alive; it uses
  // the first placemark's administrative area.
  geocoder_->reverseGeocodeLocation(
      location, [weakGeocoder](const std::vector<kits::Placemark>& placemarks,
                               const std::optional<kits::Error>&) {
        std::string area = placemarks.empty() ? "" : placemarks.front().administrativeArea;
        base::logLine(
            base::LogLevel::kInfo,
            base::format("  当前城市==%@", placemarks.empty() ? base::Value() : base::Value(area)));
        // An empty area, which includes an empty placemark list, leaves the stored activation
        // address unchanged.
        if (!area.empty()) {
          base::UserDefaults::standard().setObject(area, kDeviceActivationAddress);
          base::UserDefaults::standard().synchronize();
        }
        if (auto geocoder = weakGeocoder.lock()) geocoder->cancelGeocode();
      });
}

void TVLLocationManager::didFailWithError(kits::LocationManager& manager, const kits::Error&) {
  manager.stopUpdatingLocation();
  // On failure the callback receives a null value in place of the position, and the address lookup
  // is started with it; isLoadEdLocation_ is not set, so a later fix is still handled.
  if (gpsLocation_) gpsLocation_(base::Value(), *this);
  if (isGetAddress_) runGetAddress(weak_from_this(), base::Value());
}

base::Value TVLLocationManager::getAddressWithGps(const base::Value&, bool) {
  return base::Value::object();
}

void TVLLocationManager::addressSaveWithDict(const base::Value& address, bool isPostNotice) {
  for (const char* key :
       {"provinceName", "provinceId", "cityName", "cityId", "districtName", "districtId"}) {
    // All six fields must be non-empty text; if any is missing, nothing is saved and no
    // notification is posted.
    if (!hasText(address, key)) return;
  }
  base::Value area{{"provinceDict", division(address, "provinceId", "provinceName")},
                   {"cityDict", division(address, "cityId", "cityName")},
                   {"districtDict", division(address, "districtId", "districtName")}};
  // The town is optional but needs both its name and its id; with only one of them, the stored
  // area has no "townDict".
  if (hasText(address, "townName") && hasText(address, "townId")) {
    area["townDict"] = division(address, "townId", "townName");
  }
  base::UserDefaults& defaults = base::UserDefaults::standard();
  defaults.setObject(area, kAreaInfo);
  // Marks the stored area as chosen by the user, and synchronizes before notifying so that
  // listeners reading defaults see the new area.
  defaults.setObject("Y", kIsUserChangeAreaInfo);
  defaults.synchronize();
  if (isPostNotice) postAddressChangeNotification();
}

void TVLLocationManager::postAddressChangeNotification() {
  base::NotificationCenter::defaultCenter().postNotificationName(kTVLUserSaveAddressNotification);
}

base::Value TVLLocationManager::getPrefrenceAddressDict() {
  // Returns what addressSaveWithDict last stored under "areaInfo".
  return base::UserDefaults::standard().objectForKey(kAreaInfo);
}
