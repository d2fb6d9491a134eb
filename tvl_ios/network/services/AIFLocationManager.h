// The process-wide location service. It asks for location authorisation, follows the device,
// turns a position that moved 100 metres or more from the stored one into a city of the
// server's list by reverse geocoding, writes a newly located city as the current city, keeps
// the last position in the session store, uploads it while a user is signed in, and tells the
// other screens through the four TVLLocationManager...Notification names below.
//
// Creating the shared instance (on any thread) reads the stored position and the current city
// and queues the start of locating on the main loop. Its request side (it is an API manager by
// descent) is never used. Everything else runs on the main thread: the device's callbacks, the
// geocoding completions and the notifications. REQUIRES: main thread, except sharedInstance()
// and cityListManager().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/location/geocoder.h"
#include "platform/kits/location/location_manager.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/services/AIFCityListManager.h"
#include "tvl_ios/network/services/TVLUploadLocationAPIManager.h"

// Posted by the service (object: the service) when geocoding found a city other than the
// located one; the city selection screen posts it too when the user picks a city.
inline constexpr const char* TVLLocationManagerCityChangeNotification =
    "TVLLocationManagerCityChangeNotification";
// Right after the city-change notification of a successful locate (object: the service).
inline constexpr const char* TVLLocationManagerDidSuccessedLocateNotification =
    "TVLLocationManagerDidSuccessedLocateNotification";
// A failure reported while reports are wanted (no object).
inline constexpr const char* TVLLocationManagerDidFailedLocateNotification =
    "TVLLocationManagerDidFailedLocateNotification";
// switchToCityWithcityID() changed the current city (no object).
inline constexpr const char* TVLLocationManagerDidSwitchCityNotification =
    "TVLLocationManagerDidSwitchCityNotification";

enum AIFLocationResult : unsigned {
  AIFLocationResultNone = 0,
  AIFLocationResultLocating = 1,
  AIFLocationResultLocated = 2,
  AIFLocationResultFailed = 3,
};

enum AIFLocationServiceState : unsigned {
  AIFLocationServiceStateUnset = 0,
  AIFLocationServiceStateAvailable = 1,
  AIFLocationServiceStateUnknown = 2,
  AIFLocationServiceStateServicesOff = 3,
  AIFLocationServiceStateDenied = 4,
  AIFLocationServiceStateNoNetwork = 5,
  AIFLocationServiceStateNotDetermined = 6,
};

class AIFLocationManager : public RTAPIBaseManager,
                           public RTAPIManagerValidator,
                           public RTAPIManagerParamSourceDelegate,
                           public RTAPIManagerApiCallBackDelegate,
                           public kits::LocationManagerDelegate {
 public:
  // Moves shorter than this from the stored position are neither geocoded nor uploaded.
  static constexpr double kMinimumMoveMetres = 100.0;

  // Created once (again after a simulated relaunch). Thread-safe.
  static std::shared_ptr<AIFLocationManager> sharedInstance();

  // Use sharedInstance(); public for makeManager.
  AIFLocationManager();
  ~AIFLocationManager() override;

  const std::shared_ptr<AIFCityListManager>& cityListManager() const { return cityListManager_; }
  // Created on first use.
  std::shared_ptr<kits::LocationManager> locationManager();
  std::shared_ptr<kits::Geocoder> geoCoder();
  std::shared_ptr<TVLUploadLocationAPIManager> uploadLocationAPIManager();

  // "-1" while unset.
  std::string locatedCityID() const { return locatedCityID_.value_or("-1"); }
  const std::string& locatedCityName() const { return locatedCityName_; }
  const std::optional<kits::Location>& locatedCityLocation() const { return locatedCityLocation_; }
  // "-1" while unset.
  std::string selectedcityID() const { return selectedcityID_.value_or("-1"); }
  const std::string& selectedCityName() const { return selectedCityName_; }
  // Never set.
  const std::optional<kits::Location>& selectedCityLocation() const {
    return selectedCityLocation_;
  }
  bool isUsingLocatedData() const { return isUsingLocatedData_; }
  AIFLocationResult locationResult() const { return locationResult_; }
  AIFLocationServiceState locationStatus() const { return locationStatus_; }
  bool shouldNotifyOtherObjects() const { return shouldNotifyOtherObjects_; }
  bool lastLocationNull() const { return lastLocationNull_; }
  // When the last geocoding started (seconds); 0 before any.
  double lastUploadLocationDate() const { return lastUploadLocationDate_; }

  // The located or the selected city, by isUsingLocatedData().
  std::string currentcityID() const;
  std::string currentCityName() const;
  const std::optional<kits::Location>& currentCityLocation() const;
  // Declared by the service but never set: always "".
  std::string currentCityID() const { return ""; }
  std::string selectedCityID() const { return ""; }

  // Whether location can be used: services on, and authorised or not yet asked. A failed check
  // records and reports the failure and, when asked, shows the "当前定位服务不可用" alert.
  bool checkLocationAndShowingAlert(bool showAlert);
  bool locationServiceEnabled();
  AIFLocationServiceState locationServiceStatus();
  void startLocation();
  void stopLocation();
  void restartLocation();

  void switchToCityWithcityID(const std::string& cityID);
  void loadCurrentCityDataFromPlist();
  bool isInLocatedCity() const;

  // Records `result` and `status` and reports the failure (see didFailWithError).
  void failedLocationWithResultType(AIFLocationResult result, AIFLocationServiceState status);
  // Stores `location` as the device position and geocodes it.
  void fetchCityInfoWithLocation(const kits::Location& location,
                                 const std::shared_ptr<kits::Geocoder>& geocoder);
  // The end of a reverse geocoding: the last placemark's city, looked up in the list.
  void reverseGeocodeDidFinish(const std::vector<kits::Placemark>& placemarks);

  // The location manager's delegate.
  bool didUpdateLocations(kits::LocationManager& manager,
                          const std::vector<kits::Location>& locations) override;
  // Reported unless reports are no longer wanted, the user has not answered yet, or locating
  // is under way: then the stored position is cleared and the failure notification posted.
  void didFailWithError(kits::LocationManager& manager, const kits::Error& error) override;
  void didChangeAuthorizationStatus(kits::LocationManager& manager,
                                    kits::LocationAuthorizationStatus status) override;

  // The unused request side.
  std::string methodName() const override { return "_methodName"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void managerCallAPIDidSuccess(RTAPIBaseManager&) override {}
  void managerCallAPIDidFailed(RTAPIBaseManager&) override {}

 private:
  void reportFailure();
  std::shared_ptr<void> self();

  std::shared_ptr<kits::LocationManager> locationManager_;
  std::shared_ptr<kits::Geocoder> geoCoder_;
  std::shared_ptr<AIFCityListManager> cityListManager_;
  std::shared_ptr<TVLUploadLocationAPIManager> uploadLocationAPIManager_;
  std::optional<std::string> locatedCityID_;
  std::string locatedCityName_;
  std::optional<kits::Location> locatedCityLocation_;
  std::optional<std::string> selectedcityID_;
  std::string selectedCityName_;
  std::optional<kits::Location> selectedCityLocation_;
  bool isUsingLocatedData_ = false;
  AIFLocationResult locationResult_ = AIFLocationResultNone;
  AIFLocationServiceState locationStatus_ = AIFLocationServiceStateUnset;
  bool shouldNotifyOtherObjects_ = true;
  bool lastLocationNull_ = false;
  double lastUploadLocationDate_ = 0;
};
