/*
 * Runs the shared location service. It is a lazily created singleton that starts platform location
 * updates from the main queue. Each fix that moved far enough is reverse-geocoded into a city from
 * AIFCityListManager's list, and the outcome is posted as notifications. It tracks a located city
 * and a selected city, and isUsingLocatedData_ decides which one the current* accessors return;
 * switchToCityWithcityID moves between them and writes the choice to the current-city file.
 * Failures go through failedLocationWithResultType and reportFailure, which clear the stored
 * position and post the failure notification unless a result may still come.
 */
#include "tvl_ios/network/services/AIFLocationManager.h"

#include <cmath>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/composed_characters.h"
#include "platform/base/device_info.h"
#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/ui/controllers/alert_view.h"
#include "tvl_ios/network/request/AIFAppContext.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

using kits::LocationAuthorizationStatus;

namespace {

// Guards the shared slot, both in sharedInstance and in the process-wide teardown.
std::mutex gSharedMu;
std::shared_ptr<AIFLocationManager>& sharedSlot() {
  // Teardown swaps the instance into a local while holding the lock. The last reference is then
  // released after the lock is dropped, so the destructor never runs with gSharedMu held.
  static auto& slot = base::processWide(new std::shared_ptr<AIFLocationManager>, [](auto& s) {
    std::shared_ptr<AIFLocationManager> dropped;
    std::lock_guard<std::mutex> lock(gSharedMu);
    dropped.swap(s);
  });
  return slot;
}

// The position as the session store keeps it.
base::Value storedPosition(const kits::Location& location) {
  // Stored as six-decimal text, so a latitude of 31.2 becomes "31.200000".
  return base::Value{{"latitude", base::format("%.6f", location.coordinate().latitude)},
                     {"longitude", base::format("%.6f", location.coordinate().longitude)}};
}

// The city name of a placemark's address: "City", or "State" when it holds "市" (a
// municipality), whichever the dictionary gives first; "" when neither.
std::string placemarkCity(const base::Value& address) {
  // The dictionary's own order decides. A "State" without the character is passed over and the
  // loop goes on, so a later "City" can still be returned.
  for (const auto& [key, value] : address.items()) {
    if (key == "City") return base::stringValue(value);
    if (key == "State") {
      std::string state = base::stringValue(value);
      if (state.find("市") != std::string::npos) return state;
    }
  }
  return "";
}

std::string withoutLastCharacter(const std::string& text) {
  // Counts composed characters, not bytes, so a multi-byte last character is removed whole; an
  // empty text comes back unchanged.
  size_t count = base::composedCharacterCount(text);
  return count == 0 ? text : base::composedCharacterPrefix(text, count - 1);
}

bool systemBelow8() {
  // Reads the system version as a number and compares it with 8.
  return base::doubleValue(base::systemVersion()) < 8.0;
}

}  // namespace

std::shared_ptr<AIFLocationManager> AIFLocationManager::sharedInstance() {
  std::lock_guard<std::mutex> lock(gSharedMu);
  std::shared_ptr<AIFLocationManager>& shared = sharedSlot();
  // startLocation is posted to the main queue, so it runs outside gSharedMu. The weak pointer lets
  // it be skipped if the instance is already gone.
  if (!shared) {
    shared = makeManager<AIFLocationManager>();
    std::weak_ptr<AIFLocationManager> weak = shared;
    base::dispatchMain([weak] {
      if (auto service = weak.lock()) service->startLocation();
    });
  }
  return shared;
}

AIFLocationManager::AIFLocationManager() {
  // The stored position, read at full precision (converted to the map kit's coordinates, as
  // the session store gives it).
  base::Value position = TVLUserPassport::getCurrentCLLocation();
  locatedCityLocation_ = kits::Location(base::doubleValue(position, "latitude"),
                                        base::doubleValue(position, "longitude"));
  // Creating the list manager writes the nationwide city when none is stored, so on a first run
  // the read below normally finds that entry.
  cityListManager_ = AIFCityListManager::create();
  base::Value current = cityListManager_->loadCurrentCityDataFromPlist();
  const base::Value& cityID = base::member(current, "cityID");
  // The stored current city's id becomes the located city id until a geocoded fix replaces it.
  if (!base::isNull(cityID)) locatedCityID_ = base::stringValue(cityID);
}

AIFLocationManager::~AIFLocationManager() = default;

std::shared_ptr<void> AIFLocationManager::self() {
  // Gives notifications this instance as their object.
  return std::static_pointer_cast<AIFLocationManager>(shared_from_this());
}

std::shared_ptr<kits::LocationManager> AIFLocationManager::locationManager() {
  if (!locationManager_) {
    locationManager_ = kits::LocationManager::create();
    locationManager_->setDesiredAccuracy(kits::kLocationAccuracyBest);
    // shared_from_this requires this object to already be owned by a shared_ptr; the delegate
    // receives that shared ownership.
    locationManager_->setDelegate(std::static_pointer_cast<AIFLocationManager>(shared_from_this()));
  }
  return locationManager_;
}

std::shared_ptr<kits::Geocoder> AIFLocationManager::geoCoder() {
  if (!geoCoder_) geoCoder_ = kits::Geocoder::create();
  return geoCoder_;
}

std::shared_ptr<TVLUploadLocationAPIManager> AIFLocationManager::uploadLocationAPIManager() {
  if (!uploadLocationAPIManager_) uploadLocationAPIManager_ = TVLUploadLocationAPIManager::create();
  return uploadLocationAPIManager_;
}

// Both current* accessors follow isUsingLocatedData_, so the id, name and location switch
// together.
std::string AIFLocationManager::currentcityID() const {
  return isUsingLocatedData_ ? locatedCityID() : selectedcityID();
}

std::string AIFLocationManager::currentCityName() const {
  // The name is looked up in the list on every call, so it is "" when the id is not in the kept
  // list.
  return cityListManager_->cityNameWithcityID(currentcityID());
}

const std::optional<kits::Location>& AIFLocationManager::currentCityLocation() const {
  return isUsingLocatedData_ ? locatedCityLocation_ : selectedCityLocation_;
}

bool AIFLocationManager::locationServiceEnabled() {
  bool enabled = kits::LocationManager::locationServicesEnabled();
  // Sets Available whenever services are on, whatever the authorization; in
  // checkLocationAndShowingAlert, locationServiceStatus overwrites it right after.
  locationStatus_ = enabled ? AIFLocationServiceStateAvailable : AIFLocationServiceStateUnknown;
  return enabled;
}

AIFLocationServiceState AIFLocationManager::locationServiceStatus() {
  locationStatus_ = AIFLocationServiceStateUnknown;
  // With services off, the authorization status is not consulted.
  if (!kits::LocationManager::locationServicesEnabled()) {
    locationStatus_ = AIFLocationServiceStateServicesOff;
    return locationStatus_;
  }
  switch (kits::LocationManager::authorizationStatus()) {
    case LocationAuthorizationStatus::kAuthorizedAlways:
    case LocationAuthorizationStatus::kAuthorizedWhenInUse:
      locationStatus_ = AIFLocationServiceStateAvailable;
      break;
    case LocationAuthorizationStatus::kDenied:
      locationStatus_ = AIFLocationServiceStateDenied;
      break;
    case LocationAuthorizationStatus::kNotDetermined:
      locationStatus_ = AIFLocationServiceStateNotDetermined;
      break;
    // Any other authorization maps to NoNetwork when the app context is not reachable, and to
    // Unknown otherwise.
    default:
      locationStatus_ = AIFAppContext::sharedInstance().isReachable()
                            ? AIFLocationServiceStateUnknown
                            : AIFLocationServiceStateNoNetwork;
      break;
  }
  return locationStatus_;
}

bool AIFLocationManager::checkLocationAndShowingAlert(bool showAlert) {
  bool enabled = locationServiceEnabled();
  AIFLocationServiceState state = locationServiceStatus();
  // NotDetermined counts as usable so that the first start can still ask for permission.
  if (enabled && (state == AIFLocationServiceStateAvailable ||
                  state == AIFLocationServiceStateNotDetermined)) {
    return true;
  }
  // Records the failed result with the status just computed; reportFailure decides for itself
  // whether anything is posted.
  failedLocationWithResultType(AIFLocationResultFailed, locationStatus_);
  if (showAlert) {
    auto alert = std::make_shared<ui::AlertView>("当前定位服务不可用",
                                                 "请到“设置->隐私->定位服务”中开启定位",
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
  }
  return false;
}

void AIFLocationManager::startLocation() {
  if (!checkLocationAndShowingAlert(true)) {
    failedLocationWithResultType(AIFLocationResultFailed, locationStatus_);
    return;
  }
  locationResult_ = AIFLocationResultLocating;
  // From system 8 on, when-in-use permission is requested before updates start; on older systems
  // only the updates are started.
  if (!systemBelow8()) locationManager()->requestWhenInUseAuthorization();
  locationManager()->startUpdatingLocation();
}

void AIFLocationManager::stopLocation() {
  if (locationManager_) locationManager_->stopUpdatingLocation();
}

void AIFLocationManager::restartLocation() {
  stopLocation();
  startLocation();
}

void AIFLocationManager::didChangeAuthorizationStatus(kits::LocationManager& manager,
                                                      LocationAuthorizationStatus status) {
  // Once permission is granted, updates are started on the manager that reported the change.
  switch (status) {
    case LocationAuthorizationStatus::kAuthorizedAlways:
      manager.requestAlwaysAuthorization();
      manager.startUpdatingLocation();
      break;
    case LocationAuthorizationStatus::kAuthorizedWhenInUse:
      manager.requestWhenInUseAuthorization();
      manager.startUpdatingLocation();
      break;
    default:
      // While the user is being asked the answer is still to come; anything else is a refusal.
      if (locationStatus_ != AIFLocationServiceStateNotDetermined) {
        failedLocationWithResultType(AIFLocationResultNone, AIFLocationServiceStateDenied);
      }
      break;
  }
}

bool AIFLocationManager::didUpdateLocations(kits::LocationManager&,
                                            const std::vector<kits::Location>& locations) {
  if (locations.empty()) return true;
  // Only the newest fix, the last one in the vector, is used.
  const kits::Location& location = locations.back();
  // The distance check applies only when a position is known and no failure has been reported;
  // otherwise every fix goes on to geocoding.
  if (locatedCityLocation_ && !lastLocationNull_) {
    base::Value stored = TVLUserPassport::getCurrentCLLocationForGPS();
    // The fix is compared with the stored GPS position. A NaN distance or a move shorter than
    // kMinimumMoveMetres drops it, so jitter triggers neither geocoding nor upload.
    double metres = distanceDoubleBetweenOrderByLat1(
        location.coordinate().latitude, base::doubleValue(stored, "latitude"),
        location.coordinate().longitude, base::doubleValue(stored, "longitude"));
    if (std::isnan(metres) || metres < kMinimumMoveMetres) return true;
  }
  fetchCityInfoWithLocation(location, geoCoder());
  // The position is uploaded only for a logged-in user.
  if (TVLUserPassport::isLogined()) uploadLocationAPIManager()->loadData();
  return true;
}

void AIFLocationManager::fetchCityInfoWithLocation(
    const kits::Location& location, const std::shared_ptr<kits::Geocoder>& geocoder) {
  // The position and time are stored before geocoding, so they change even when no city is found.
  locatedCityLocation_ = location;
  lastUploadLocationDate_ = base::now();
  TVLUserPassport::setCurrentCLLocation(storedPosition(location));
  if (!geocoder) return;
  std::weak_ptr<AIFLocationManager> weak =
      std::static_pointer_cast<AIFLocationManager>(shared_from_this());
  // The callback holds only a weak pointer; the geocoder's error is ignored.
  geocoder->reverseGeocodeLocation(location, [weak](const std::vector<kits::Placemark>& placemarks,
                                                    const std::optional<kits::Error>&) {
    if (auto service = weak.lock()) service->reverseGeocodeDidFinish(placemarks);
  });
}

void AIFLocationManager::reverseGeocodeDidFinish(const std::vector<kits::Placemark>& placemarks) {
  // With no placemarks, neither success nor failure is recorded, and locationResult_ stays as it
  // was.
  if (placemarks.empty()) return;
  std::string city = placemarkCity(placemarks.back().addressDictionary());
  if (city.empty()) {
    failedLocationWithResultType(AIFLocationResultFailed, locationStatus_);
    return;
  }
  // "深圳市" is listed as "深圳"; a name without such an ending (a list entry named in full)
  // is still found by the whole name.
  base::Value entry = cityListManager_->cityInfoWithCityName(withoutLastCharacter(city));
  if (entry.is_null()) entry = cityListManager_->cityInfoWithCityName(city);
  if (entry.is_null()) {
    failedLocationWithResultType(AIFLocationResultFailed, locationStatus_);
    return;
  }
  const base::Value& cityID = base::member(entry, "cityID");
  const base::Value& cityName = base::member(entry, "cityName");
  // The same city as before is not saved or posted again, and locationResult_ is left unchanged.
  if (locatedCityID_ && !base::isNull(cityID) && base::stringValue(cityID) == *locatedCityID_) {
    return;
  }
  // The id and name are taken before the null checks, so a half-filled entry still overwrites them
  // and then counts as a failure.
  locatedCityID_ =
      base::isNull(cityID) ? std::nullopt : std::optional<std::string>(base::stringValue(cityID));
  locatedCityName_ = base::stringValue(cityName);
  if (base::isNull(cityID) || base::isNull(cityName)) {
    failedLocationWithResultType(AIFLocationResultFailed, locationStatus_);
    return;
  }
  locationResult_ = AIFLocationResultLocated;
  // While this flag stays false, reportFailure returns at its first check, so later failures post
  // no failure notification.
  shouldNotifyOtherObjects_ = false;
  // The located city becomes the stored current city; both notifications carry this instance as
  // their object.
  cityListManager_->saveCityToPlistWithData(entry);
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerCityChangeNotification, self());
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerDidSuccessedLocateNotification, self());
}

void AIFLocationManager::failedLocationWithResultType(AIFLocationResult result,
                                                      AIFLocationServiceState status) {
  locationResult_ = result;
  locationStatus_ = status;
  reportFailure();
}

void AIFLocationManager::didFailWithError(kits::LocationManager&, const kits::Error&) {
  reportFailure();
}

void AIFLocationManager::reportFailure() {
  // Nothing is posted while permission is undecided or a fix is still being sought, since either
  // may still end in success.
  if (!shouldNotifyOtherObjects_ || locationStatus_ == AIFLocationServiceStateNotDetermined ||
      locationResult_ == AIFLocationResultLocating) {
    return;
  }
  // A reported failure clears the stored position and sets lastLocationNull_, so the next fix
  // skips the distance check in didUpdateLocations.
  lastLocationNull_ = true;
  TVLUserPassport::setCurrentCLLocation(base::Value());
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerDidFailedLocateNotification);
}

void AIFLocationManager::switchToCityWithcityID(const std::string& cityID) {
  // Choosing the city already current writes nothing and posts nothing.
  if (cityID == currentcityID()) return;
  // The located city's id switches back to the located data; any other id becomes the selected
  // city, with its name taken from the list.
  if (cityID == locatedCityID()) {
    isUsingLocatedData_ = true;
  } else {
    selectedcityID_ = cityID;
    selectedCityName_ = cityListManager_->cityNameWithcityID(cityID);
    isUsingLocatedData_ = false;
  }
  // The current-city file is written before the switch notification is posted.
  cityListManager_->saveCityToPlistWithData(
      base::Value{{"cityID", currentcityID()}, {"cityName", currentCityName()}});
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerDidSwitchCityNotification);
}

void AIFLocationManager::loadCurrentCityDataFromPlist() {
  // Loads the stored current city as the selected one and turns located data off; a null or
  // missing id leaves selectedcityID_ empty.
  isUsingLocatedData_ = false;
  base::Value current = cityListManager_->loadCurrentCityDataFromPlist();
  const base::Value& cityID = base::member(current, "cityID");
  selectedcityID_ =
      base::isNull(cityID) ? std::nullopt : std::optional<std::string>(base::stringValue(cityID));
  selectedCityName_ = base::stringValue(current, "cityName");
}

bool AIFLocationManager::isInLocatedCity() const {
  // While located data is in use, this is always true, because currentcityID() then returns
  // locatedCityID().
  return currentcityID() == locatedCityID();
}

base::Value AIFLocationManager::paramsForApi(RTAPIBaseManager&) {
  // Requests that use this object as their parameter source get no parameters from it.
  return base::Value::object();
}
